// The browser edition's offscreen context: a page has its one canvas and no context without it, so
// there is none, and screenshots are left out of this edition.
#include "platform/render/gl/GlContext.h"

namespace sl {

std::unique_ptr<OffscreenGl> OffscreenGl::create(std::string& error, bool) {
    error = "the browser edition takes no screenshots";
    return nullptr;
}

}  // namespace sl
