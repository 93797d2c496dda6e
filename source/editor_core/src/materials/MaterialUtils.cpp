#include <editor_core/materials/MaterialUtils.h>

namespace core::utils {

Korvane::StringStack<256> getMaterialName(const Korvane::Ptr<Korvane::Material> &material)
{
    return Korvane::StringStack<256>(material ? material->getName() : "");
}

} // namespace core::utils
