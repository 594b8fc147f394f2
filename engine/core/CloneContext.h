#pragma once
// CloneContext: while an object tree is being copied, every Ref copied inside it is noted,
// and once the whole tree exists each noted Ref that pointed into the original is re-pointed
// at the matching copy. This is what makes references inside a template point at the copy.
// A copy notes a few dozen objects and Refs, so both are kept in plain arrays: the objects
// sorted once when the tree is done, the Refs with the function that re-points each.
#include <utility>
#include <vector>

namespace engine {

class Object;

class CloneContext {
  public:
    // Re-points the Ref at `ref` by the copies the context knows.
    using Remap = void (*)(void* ref, const CloneContext& context);

    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    // The context of the copy in progress on this thread, or nullptr.
    static CloneContext* Active();

    void MapObject(const Object* original, Object* copy) { _objects.emplace_back(original, copy); }
    void NoteRef(void* ref, Remap remap) { _refs.push_back({ref, remap}); }
    void ForgetRef(const void* ref);
    // The copy of `original` once the copy is finished, or nullptr when it is not in the tree.
    Object* CopyOf(const Object* original) const;
    // Re-points every noted Ref; the context stops collecting.
    void Finish();

  private:
    struct NotedRef {
        void* ref;
        Remap remap;
    };
    std::vector<std::pair<const Object*, Object*>> _objects;
    std::vector<NotedRef> _refs;
    CloneContext* _previous;
};

}  // namespace engine
