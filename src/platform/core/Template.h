// Templates are factories: a name and a function that builds a fresh hierarchy under a given root.
#pragma once

#include <functional>
#include <string>

namespace sl {

class SceneObject;

struct Template {
    std::string name;
    // Fills the given root (already named after the template) with components and children. It
    // runs before the root joins the scene, so no hook fires until the whole hierarchy is built.
    std::function<void(SceneObject& root)> build;
};

}  // namespace sl
