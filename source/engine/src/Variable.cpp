#include <korvane/KorvaneVariable.h>

#include <cstdlib>
#include <string>

namespace Korvane {

Variable::Variable(int value)
    : type_(INT)
    , int_(value)
{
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

int Variable::getInt() const
{
    switch (type_) {
    case INT:
        return int_;
    case FLOAT:
        return int(float_);
    case STRING:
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
    static const KGUID empty;
    return type_ == GUID ? guid_ : empty;
}

} // namespace Korvane
