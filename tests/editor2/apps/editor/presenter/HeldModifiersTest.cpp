/*
 * Checks that HeldModifiers keeps the modifiers its query returned and asks the query again after
 * key and mouse presses and releases, but not after timer or user events. FakeQuery's lambda
 * returns whatever the test put in held and counts each call in asked, so a test can check both
 * the answer and how many times the window system was asked.
 */
#include <presenter/HeldModifiers.h>

#include <QCoreApplication>
#include <QTest>
#include <QTimerEvent>
#include <QWidget>

#include <gtest/gtest.h>

using namespace KorvaneEditor;

namespace {

// Answers with what the test holds down and counts how often the window system was asked.
struct FakeQuery
{
    Qt::KeyboardModifiers held;
    int asked = 0;

    HeldModifiers::Query query()
    {
        // The lambda captures this, so the FakeQuery has to outlive the HeldModifiers holding the
        // query; each test keeps both in one scope.
        return [this] {
            ++asked;
            return held;
        };
    }
};

} // namespace

TEST(HeldModifiersTest, Current_NothingFromTheWindowSystem_AsksOnce)
{
    FakeQuery fake{Qt::ShiftModifier};
    HeldModifiers modifiers(fake.query());
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(modifiers.current(), Qt::ShiftModifier);
    // The editor's own events come with no news of the keyboard.
    QWidget widget;
    QTimerEvent timer(1);
    QCoreApplication::sendEvent(&widget, &timer);
    QEvent posted(QEvent::User);
    QCoreApplication::sendEvent(&widget, &posted);
    EXPECT_EQ(modifiers.current(), Qt::ShiftModifier);
    EXPECT_EQ(fake.asked, 1);
}

TEST(HeldModifiersTest, Current_AfterWhatTheWindowSystemSent_AsksAgain)
{
    QWidget widget;
    const struct
    {
        const char *name;
        std::function<void()> send;
    } cases[] = {
        {"key press", [&] { QTest::keyPress(&widget, Qt::Key_Control); }},
        {"key release", [&] { QTest::keyRelease(&widget, Qt::Key_Control); }},
        {"mouse press", [&] { QTest::mousePress(&widget, Qt::LeftButton); }},
        {"mouse release", [&] { QTest::mouseRelease(&widget, Qt::LeftButton); }},
    };
    for (const auto &c : cases) {
        // A fresh fake and HeldModifiers for each case, so asked starts from zero every time.
        FakeQuery fake{Qt::NoModifier};
        HeldModifiers modifiers(fake.query());
        EXPECT_EQ(modifiers.current(), Qt::NoModifier) << c.name;
        fake.held = Qt::ControlModifier | Qt::AltModifier;
        c.send();
        EXPECT_EQ(modifiers.current(), Qt::ControlModifier | Qt::AltModifier) << c.name;
        EXPECT_EQ(modifiers.current(), Qt::ControlModifier | Qt::AltModifier) << c.name;
        // Two asks: the first current() before the event and the first after it; the second
        // current() after the event is answered from the kept value.
        EXPECT_EQ(fake.asked, 2) << c.name;
    }
}
