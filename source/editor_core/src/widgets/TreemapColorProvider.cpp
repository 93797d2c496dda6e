#include <editor_core/widgets/TreemapColorProvider.h>

namespace widgets {
namespace {

// Muted hues that keep white labels readable on the dark style; neighbours differ strongly.
constexpr QRgb Palette[TreemapColorProvider::ColorCount] = {
    0x3f6e9e, 0x9e5a3f, 0x4f8a4a, 0x8a4a7e, 0x9a8a3a, 0x3a8a8a,
    0x6a5aa0, 0xa04a5a, 0x5a7a3a, 0x3a5a8a, 0x8a6a4a, 0x4a6a6a,
};

int slotOf(int group)
{
    const int slot = group % TreemapColorProvider::ColorCount;
    return slot < 0 ? slot + TreemapColorProvider::ColorCount : slot;
}

} // namespace

QColor TreemapColorProvider::getNormalColor(int group) const
{
    return QColor(Palette[slotOf(group)]);
}

QColor TreemapColorProvider::getSelectionColor(int group) const
{
    return getNormalColor(group).lighter(165);
}

} // namespace widgets
