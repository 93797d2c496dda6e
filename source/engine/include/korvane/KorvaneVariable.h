#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneString.h>

namespace Korvane {

// A value that crosses into and out of script functions: nothing, an int, a float, a text or a
// GUID. Reading it as another kind converts what converts (numbers into each other, a number's
// text) and gives zero or empty otherwise.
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
    };

    Variable() = default;
    explicit Variable(int value);
    explicit Variable(float value);
    // Null reads as the empty text.
    explicit Variable(const char *value);
    explicit Variable(const KGUID &value);

    TYPE getType() const { return type_; }
    bool isNone() const { return type_ == NONE; }

    int getInt() const;
    float getFloat() const;
    // Numbers as their text; "" for nothing and GUIDs.
    const char *getString() const;
    // The empty GUID for every other kind.
    const KGUID &getGUID() const;

private:
    TYPE type_ = NONE;
    int int_ = 0;
    float float_ = 0.0f;
    String string_;
    KGUID guid_;
};

} // namespace Korvane
