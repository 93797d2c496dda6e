#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>

namespace Korvane {

class Gui;
class Player;
class Widget;

// A value that crosses into and out of script functions: nothing, an int, a float, a text, a
// GUID, or a handle on an engine GUI, widget or player (an empty handle too). Reading it as
// another kind converts what converts (numbers into each other, a number's text) and gives
// zero or empty otherwise.
class Variable
{
public:
    enum TYPE
    {
        NONE = 0,
        INT,
        FLOAT,
        STRING,
        GUID,
        GUI,
        WIDGET,
        PLAYER,
    };

    Variable() = default;
    explicit Variable(int value);
    explicit Variable(float value);
    // Null reads as the empty text.
    explicit Variable(const char *value);
    explicit Variable(const KGUID &value);
    // Each holds a reference on the object while the value lives.
    explicit Variable(const Ptr<Gui> &gui);
    explicit Variable(const Ptr<Widget> &widget);
    explicit Variable(const Ptr<Player> &player);

    TYPE getType() const { return type_; }
    bool isNone() const { return type_ == NONE; }

    int getInt() const;
    float getFloat() const;
    // Numbers as their text; "" for nothing and GUIDs.
    const char *getString() const;
    // The empty GUID for every other kind.
    const KGUID &getGUID() const;
    // An empty handle for every other kind.
    Ptr<Gui> getGui() const;
    Ptr<Widget> getWidget() const;
    Ptr<Player> getPlayer() const;

private:
    TYPE type_ = NONE;
    int int_ = 0;
    float float_ = 0.0f;
    String string_;
    KGUID guid_;
    Ptr<APIInterface> object_;
};

} // namespace Korvane
