#pragma once
// CloneContext: while an object tree is being copied, every Ref copied inside it is noted,
// and once the whole tree exists each noted Ref that pointed into the original is re-pointed
// at the matching copy. This is what makes references inside a template point at the copy.
#include <functional>
#include <unordered_map>

namespace engine {

class Object;

class CloneContext {
  public:
    using Remap = std::function<void(const std::unordered_map<const Object*, Object*>&)>;

    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    // The context of the copy in progress on this thread, or nullptr.
    static CloneContext* Active();

    void MapObject(const Object* original, Object* copy) { _objects[original] = copy; }
    void NoteRef(const void* ref, Remap remap) { _refs[ref] = std::move(remap); }
    void ForgetRef(const void* ref) { _refs.erase(ref); }
    // Hands the original-to-copy map over, once the copy is finished.
    std::unordered_map<const Object*, Object*> TakeObjects() { return std::move(_objects); }
    // Re-points every noted Ref; the context stops collecting.
    void Finish();

  private:
    std::unordered_map<const Object*, Object*> _objects;
    std::unordered_map<const void*, Remap> _refs;
    CloneContext* _previous;
};

}  // namespace engine
