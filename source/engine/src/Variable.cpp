/*
 * Holds one value tagged by type_, along with text for the numeric kinds, so getString also
 * answers for an int or a float. The numeric getters convert between int, float and text and give
 * 0 for other kinds. The object getters hand back the handle only when the value is of the asked
 * kind.
 */
#include <korvane/KorvaneVariable.h>

#include <korvane/KorvaneGui.h>
#include <korvane/KorvaneNode.h>

#include <cstdlib>
#include <string>

namespace Korvane {

Variable::Variable(int value)
    : type_(INT)
    , int_(value)
{
    // The text is std::to_string's, for example "42"; a float gets six decimals, so 1.5f reads
    // "1.500000".
    string_ = std::to_string(value).c_str();
}

Variable::Variable(float value)
    : type_(FLOAT)
    , float_(value)
{
    string_ = std::to_string(value).c_str();
}

Variable::Variable(const char *value)
    : type_(STRING)
    , string_(value ? value : "")
{
}

Variable::Variable(const KGUID &value)
    : type_(GUID)
    , guid_(value)
{
}

namespace {

// The handle on the object when the value is of that kind, else an empty one.
template <typename T>
Ptr<T> objectOf(Variable::TYPE type, Variable::TYPE wanted, const Ptr<APIInterface> &object)
{
    return Ptr<T>(type == wanted ? static_cast<T *>(object.raw()) : nullptr);
}

} // namespace

Variable::Variable(const Ptr<Gui> &gui)
    : type_(GUI)
    , object_(gui)
{
}

Variable::Variable(const Ptr<Widget> &widget)
    : type_(WIDGET)
    , object_(widget)
{
}

Variable::Variable(const Ptr<Player> &player)
    : type_(PLAYER)
    , object_(player)
{
}

int Variable::getInt() const
{
    switch (type_) {
    case INT:
        return int_;
    case FLOAT:
        // Truncates toward zero: 2.9f gives 2, -2.9f gives -2.
        return int(float_);
    case STRING:
        // atoi reads a leading number, so "12abc" gives 12 and text without one gives 0.
        return std::atoi(string_.get());
    default:
        return 0;
    }
}

float Variable::getFloat() const
{
    switch (type_) {
    case INT:
        return float(int_);
    case FLOAT:
        return float_;
    case STRING:
        return float(std::atof(string_.get()));
    default:
        return 0.0f;
    }
}

const char *Variable::getString() const
{
    return type_ == GUID ? "" : string_.get();
}

const KGUID &Variable::getGUID() const
{
    // A static value lets a reference be returned for values of other kinds.
    static const KGUID empty;
    return type_ == GUID ? guid_ : empty;
}

Ptr<Gui> Variable::getGui() const
{
    return objectOf<Gui>(type_, GUI, object_);
}

Ptr<Widget> Variable::getWidget() const
{
    return objectOf<Widget>(type_, WIDGET, object_);
}

Ptr<Player> Variable::getPlayer() const
{
    return objectOf<Player>(type_, PLAYER, object_);
}

} // namespace Korvane
