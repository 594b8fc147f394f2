#pragma once
// Scene: a set of root objects loaded together. Several scenes can be loaded at once; objects
// marked to survive scene changes live in a scene of their own that is never unloaded.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/OwnedList.h"

namespace engine {

class GameObject;

class Scene {
  public:
    Scene(int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return _buildIndex; }
    const std::string& name() const { return _name; }
    // Objects of a scene run their hooks only while it is loaded.
    bool isLoaded() const { return _loaded; }

    // Adds a root object; in a loaded scene it goes live at once.
    GameObject* AddRootGameObject(std::unique_ptr<GameObject> root);
    std::vector<GameObject*> GetRootGameObjects() const;
    std::unique_ptr<GameObject> DetachRoot(GameObject* root);
    int rootIndexOf(const GameObject* root) const;
    void InsertRoot(std::unique_ptr<GameObject> root, int index);

    // Engine bookkeeping.
    void MarkLoaded();
    // Destroys every object of the scene now, running their OnDisable and OnDestroy.
    void DestroyAll();

  private:
    int _buildIndex;
    std::string _name;
    bool _loaded = false;
    OwnedList<GameObject> _roots;
    GameObject* _lastAdded = nullptr;
};

}  // namespace engine
