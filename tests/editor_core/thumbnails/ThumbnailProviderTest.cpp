/*
 * Checks ThumbnailProvider with no service, and over a Thumbnails service whose updateThumbnail
 * signal the test emits by hand, so no generation ever runs.
 */
#include <editor_core/thumbnails/ThumbnailProvider.h>
#include <editor_core/thumbnails/Thumbnails.h>

#include <QPixmap>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Each call builds a new 8 x 8 pixmap, so every icon it returns has a cacheKey of its own.
QIcon filled(Qt::GlobalColor color)
{
    QPixmap pixmap(8, 8);
    pixmap.fill(color);
    return QIcon(pixmap);
}

Korvane::KGUID guid(const char *hex)
{
    Korvane::KGUID g;
    g.setString(hex);
    return g;
}

TEST(ThumbnailProviderTest, WithoutServiceAnswersNullIcons)
{
    ThumbnailProvider provider;
    // There was no init call, so there is no service to ask, and the answer is a null icon.
    EXPECT_TRUE(provider.requestIcon(guid("5c0000000000000000000000000000000000a001")).isNull());
}

// The service's first answer is kept per GUID until the final thumbnail replaces it (for that
// GUID only); the final one is relayed.
TEST(ThumbnailProviderTest, KeepsOneIconPerGuidAndRelaysFinalThumbnails)
{
    Thumbnails service;
    ThumbnailProvider provider;
    provider.init(&service);
    const Korvane::KGUID a = guid("5c0000000000000000000000000000000000a001");
    const Korvane::KGUID b = guid("5c0000000000000000000000000000000000a002");
    const qint64 placeholder = provider.requestIcon(a).cacheKey();
    // A second request for the same GUID must return the stored icon, not ask for another one.
    EXPECT_EQ(provider.requestIcon(a).cacheKey(), placeholder);

    QSignalSpy relayed(&provider, &ThumbnailProvider::updateThumbnail);
    const QIcon red = filled(Qt::red);
    // The test emits the signal itself, as a finished generation would.
    emit service.updateThumbnail(a, red);
    ASSERT_EQ(relayed.count(), 1);
    EXPECT_EQ(relayed.at(0).at(0).value<Korvane::KGUID>(), a);
    EXPECT_EQ(provider.requestIcon(a).cacheKey(), red.cacheKey());
    // Only a's stored icon is replaced; b keeps the one it was given.
    EXPECT_NE(provider.requestIcon(b).cacheKey(), red.cacheKey());
}

} // namespace
