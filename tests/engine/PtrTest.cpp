/*
 * Tests the reference-counted handle Ptr on a Thing that counts its live instances. Each test
 * copies, moves, assigns or converts handles and checks the object's counter and Thing::alive. The
 * fixture zeroes alive before each test and expects zero afterwards, so the handles must release
 * every object a test creates. The death test runs without the fixture and expects get() and -> on
 * an object marked gone to fail an assertion.
 */
#include <korvane/KorvanePtr.h>

#include <gtest/gtest.h>

#include <utility>

using Korvane::APIInterface;
using Korvane::Ptr;

namespace {

// An engine object that counts how many of its kind are alive.
class Thing : public APIInterface
{
public:
    Thing() { ++alive; }
    ~Thing() override { --alive; }

    static int alive;
};

int Thing::alive = 0;

class Widget : public Thing
{
public:
    // True only when the Thing's dynamic type is Widget or derives from it; the conversion test
    // expects a Ptr<Widget> made from a plain Thing to be null.
    static bool convertible(const Thing *thing) { return dynamic_cast<const Widget *>(thing) != nullptr; }
};

class PtrTest : public ::testing::Test
{
protected:
    void SetUp() override { Thing::alive = 0; }
    void TearDown() override { EXPECT_EQ(Thing::alive, 0) << "an engine object leaked"; }
};

} // namespace

TEST_F(PtrTest, Copies_CountReferencesAndLastOneDeletes)
{
    Ptr<Thing> keeper(new Thing);
    Thing *thing = keeper.get();
    EXPECT_EQ(thing->getCounter(), 1);
    {
        Ptr<Thing> a(keeper);
        Ptr<Thing> b;
        b = a;
        // keeper, a and b hold one reference each, giving 3; leaving the block drops it back to 1.
        EXPECT_EQ(thing->getCounter(), 3);
    }
    EXPECT_EQ(thing->getCounter(), 1);

    keeper.clear();
    EXPECT_TRUE(keeper.isNull());
    EXPECT_EQ(Thing::alive, 0);
}

TEST_F(PtrTest, Move_TakesReferenceAndEmptiesSource)
{
    Ptr<Thing> source(new Thing);
    Thing *thing = source.get();

    Ptr<Thing> target(std::move(source));
    EXPECT_TRUE(source.isNull());
    EXPECT_EQ(target.raw(), thing);
    EXPECT_EQ(thing->getCounter(), 1);

    Ptr<Thing> other(new Thing);
    other = std::move(target);
    // Of the two Things created, only the moved one may remain, so other's own had to be deleted.
    EXPECT_EQ(Thing::alive, 1) << "move assignment did not release the object it held";
    EXPECT_EQ(other.raw(), thing);
    EXPECT_EQ(thing->getCounter(), 1);
}

TEST_F(PtrTest, Assignment_ReleasesOldAndTakesNew)
{
    Ptr<Thing> first(new Thing);
    Ptr<Thing> second(new Thing);
    Thing *kept = second.get();

    first = second;
    EXPECT_EQ(Thing::alive, 1);
    EXPECT_EQ(kept->getCounter(), 2);

    // Assigning the pointer to itself is what is tested here.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wself-assign-overloaded"
#endif
    first = first;
#ifdef __clang__
#pragma clang diagnostic pop
#endif
    EXPECT_EQ(kept->getCounter(), 2);
    first = Ptr<Thing>();
    EXPECT_EQ(kept->getCounter(), 1);
}

TEST_F(PtrTest, Empty_TestsFalseAndRawIsNull)
{
    const Ptr<Thing> empty;
    EXPECT_TRUE(empty.isNull());
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.raw(), nullptr);
}

TEST_F(PtrTest, GoneObject_TestsFalseButKeepsReference)
{
    Ptr<Thing> handle(new Thing);
    Thing *thing = handle.get();
    EXPECT_TRUE(handle);

    thing->markGone();

    EXPECT_TRUE(handle.isNull());
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.raw(), nullptr);
    Ptr<Thing> copy(handle);
    // The copy still counts a reference although the handle tests null, and the object stays
    // alive.
    EXPECT_EQ(thing->getCounter(), 2);
    EXPECT_EQ(Thing::alive, 1);
}

TEST_F(PtrTest, Conversion_AsksDerivedClass)
{
    Ptr<Thing> widgetAsThing(Ptr<Widget>(new Widget));
    Ptr<Thing> plain(new Thing);

    Ptr<Widget> widget(widgetAsThing);
    EXPECT_EQ(widget.raw(), static_cast<Widget *>(widgetAsThing.raw()));
    // widgetAsThing and widget hold one reference each; the temporary Ptr<Widget> has released its
    // own.
    EXPECT_EQ(widget->getCounter(), 2);

    EXPECT_TRUE(Ptr<Widget>(plain).isNull());
    EXPECT_EQ(plain->getCounter(), 1);
    EXPECT_TRUE(Ptr<Widget>(Ptr<Thing>()).isNull());
}

TEST(PtrDeathTest, GetOnGoneObject_Asserts)
{
    Ptr<Thing> handle(new Thing);
    handle.get()->markGone();

    EXPECT_DEATH(handle.get(), "ASSERTION FAILED: !isNull\\(\\)");
    EXPECT_DEATH(handle->getCounter(), "ASSERTION FAILED: !isNull\\(\\)");
}
