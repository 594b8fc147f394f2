// A worker that decodes the pictures the page is sent (WebP) into what the engine reads: their
// pixels behind a header of 16 bytes, "GSRGBA\r\n" then the width and the height (32-bit,
// little-endian). The page keeps a few, so that pictures decode side by side and away from the
// page's own thread, which draws the frames.

const DECODED_MARK = [0x47, 0x53, 0x52, 0x47, 0x42, 0x41, 0x0d, 0x0a];

export async function decodePicture(bytes) {
  const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/webp' }),
                                         { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
  const { width, height } = bitmap;
  const canvas = new OffscreenCanvas(width, height);
  const ctx = canvas.getContext('2d', { willReadFrequently: true });
  ctx.drawImage(bitmap, 0, 0);
  bitmap.close();
  const pixels = ctx.getImageData(0, 0, width, height).data;
  const out = new Uint8Array(16 + pixels.length);
  out.set(DECODED_MARK);
  const view = new DataView(out.buffer);
  view.setUint32(8, width, true);
  view.setUint32(12, height, true);
  out.set(pixels, 16);
  return out;
}

// In a worker: { id, bytes } in, { id, bytes } or { id, error } out.
if (typeof self.WorkerGlobalScope !== 'undefined' && self instanceof self.WorkerGlobalScope) {
  self.onmessage = async (event) => {
    const { id, bytes } = event.data;
    try {
      const out = await decodePicture(bytes);
      self.postMessage({ id, bytes: out }, [out.buffer]);
    } catch (error) {
      self.postMessage({ id, error: String(error) });
    }
  };
}
