// Runs first inside the module (a --pre-js): the page's parts, handed over by boot.js as the
// module's `page`, are what the host's JavaScript calls as GS (GS.painter, GS.audio, GS.device,
// GS.files, GS.frames). A name of the module's own scope, not of the page.
var GS = Module['page'];
