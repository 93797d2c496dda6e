/*
 * Implements a JSON tree node whose one value word holds a number, an owned text or a vector of
 * child handles as type_ says, with the boolean kept apart in bool_. Loading and parsing share
 * read, which skips a leading UTF-8 byte order mark, parses into a separate tree under a size
 * allowance and moves the value into this node only on success. Setters go through resetTo, which
 * destroys the old alternative before constructing the new one, and named setters find or append a
 * member. Writing recurses through write, indenting four spaces per level and producing text that
 * stays valid JSON for any stored value.
 */
#include <korvane/KorvaneJson.h>

#include "DocumentFile.h"
#include "JsonReader.h"

#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneWholeFile.h>

#include <QByteArray>
#include <QLocale>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

namespace Korvane {

namespace {

// Spaces per nesting level: a value at depth 2 is preceded by 8 spaces.
constexpr int IndentWidth = 4;

// Integers up to 2^53 are exact in a double and are written without a fraction.
constexpr double ExactIntegerLimit = 9007199254740992.0;

void appendIndent(String &out, int depth)
{
    for (int i = 0; i < depth * IndentWidth; ++i)
        out.append(' ');
}

// Only the quote, the backslash and bytes below 0x20 are escaped; every other byte, including the
// parts of UTF-8 sequences, is copied unchanged.
void appendQuoted(String &out, const char *text, int size)
{
    static const char hex[] = "0123456789abcdef";
    out.append('"');
    int i = 0;
    // Readers drop a byte order mark at the start of a text written as it is.
    if (size >= 3 && std::memcmp(text, "\xef\xbb\xbf", 3) == 0) {
        out.append("\\ufeff");
        i = 3;
    }
    for (; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        default:
            if (c < 0x20) {
                const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
                out.append(escaped, int(sizeof(escaped)));
            } else {
                out.append(char(c));
            }
        }
    }
    out.append('"');
}

void appendNumber(String &out, double value)
{
    // JSON has no infinities or NaN: such a value is written as null.
    if (!std::isfinite(value)) {
        out.append("null");
        return;
    }
    // Worked: 3.0 is written 3, 0.1 is written 0.1 by the shortest round-trip form, and 1e20,
    // though integral, is at or past the limit and goes through the g form.
    const QByteArray text = std::trunc(value) == value && std::fabs(value) < ExactIntegerLimit
                                ? QByteArray::number(qint64(value))
                                : QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
    out.append(text.constData(), text.size());
}

} // namespace

static_assert(sizeof(Json) == sizeof(APIInterface) + 2 * sizeof(void *), "a node is three words beyond its base");

Json::~Json()
{
    // resetTo releases the string or the children held by the value word.
    resetTo(TYPE_NULL);
}

Ptr<Json> Json::create()
{
    return Ptr<Json>(new Json());
}

bool Json::load(const char *path)
{
    QByteArray bytes;
    if (!detail::readDocumentFile("Json::load()", path, MaxDocumentFileSize, bytes))
        return false;
    return read("Json::load()", path, bytes.constData(), bytes.size());
}

bool Json::parse(const char *text, long long size)
{
    if (!text) {
        Log::warning("Json::parse(): no text\n");
        return false;
    }
    // A negative size means the text ends at its first zero byte.
    const long long length = size < 0 ? static_cast<long long>(std::strlen(text)) : size;
    if (!detail::isWithinDocumentSize("Json::parse()", length))
        return false;
    return read("Json::parse()", nullptr, text, length);
}

bool Json::read(const char *caller, const char *path, const char *text, long long size)
{
    // Appended to every warning so the message names the file, and left empty for parsed text.
    const QByteArray where = path ? QByteArray(" in \"") + path + "\" file" : QByteArray();
    // Editors on Windows like to start UTF-8 files with a byte order mark.
    if (size >= 3 && std::memcmp(text, "\xef\xbb\xbf", 3) == 0) {
        text += 3;
        size -= 3;
    }
    // A document that does not fit in memory is refused like a broken one: the tree throws
    // when an allocation fails. The tree is made apart, so a failure leaves this one.
    try {
        detail::DocumentAllowance allowance(size);
        detail::JsonReader reader(text, size_t(size), allowance);
        const Ptr<Json> parsed = reader.read();
        // Checked before the parse result, so a document over its allowance is reported as such
        // rather than as a syntax error.
        if (reader.isOverAllowance()) {
            allowance.warn(caller, "values", where);
            return false;
        }
        if (!parsed) {
            Log::warning("%s: %s%s\n", caller, reader.error().constData(), where.constData());
            return false;
        }
        // Only the value is moved; this node keeps its own name.
        takeValue(*parsed.get());
    } catch (const std::bad_alloc &) {
        Log::warning("%s: out of memory%s\n", caller, where.constData());
        return false;
    }
    return true;
}

bool Json::save(const char *path) const
{
    String text = getFormattedSubTree();
    text.append('\n');
    return detail::writeDocumentFile("Json::save()", path, QByteArray::fromRawData(text.get(), text.size()));
}

String Json::getFormattedSubTree(const char *name) const
{
    String out;
    // A null name formats the whole node; a missing child gives empty text.
    if (!name) {
        write(out, 0, false);
    } else if (const Ptr<Json> child = getChild(name)) {
        child->write(out, 0, false);
    }
    return out;
}

const char *Json::getString() const
{
    // Any other type gives an empty text, never null.
    return type_ == TYPE_STRING ? value_.string.get() : "";
}

bool Json::getBool() const
{
    if (type_ == TYPE_BOOL)
        return bool_;
    // A number is true when nonzero; strings, null and containers are false.
    return type_ == TYPE_NUMBER && value_.number != 0.0;
}

int Json::getInt() const
{
    // Clamped rather than overflowing: 3e10 gives INT_MAX, -2.7 truncates to -2 and NaN gives 0.
    const double value = getNumber();
    if (std::isnan(value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value);
}

double Json::getNumber() const
{
    if (type_ == TYPE_NUMBER)
        return value_.number;
    // true counts as 1; strings, null and containers count as 0.
    return type_ == TYPE_BOOL && bool_ ? 1.0 : 0.0;
}

const char *Json::getString(const char *name, const char *fallback) const
{
    // The fallback is used only when no such child exists; a child of another type gives its own
    // conversion, as "" for getString.
    const Ptr<Json> child = getChild(name);
    return child ? child->getString() : fallback;
}

bool Json::getBool(const char *name, bool fallback) const
{
    const Ptr<Json> child = getChild(name);
    return child ? child->getBool() : fallback;
}

int Json::getInt(const char *name, int fallback) const
{
    const Ptr<Json> child = getChild(name);
    return child ? child->getInt() : fallback;
}

double Json::getNumber(const char *name, double fallback) const
{
    const Ptr<Json> child = getChild(name);
    return child ? child->getNumber() : fallback;
}

void Json::setNull()
{
    resetTo(TYPE_NULL);
}

void Json::setString(const char *value)
{
    // Copied first: the text may be this node's own.
    detail::DocumentText text;
    text.assign(value);
    resetTo(TYPE_STRING);
    value_.string = std::move(text);
}

void Json::setBool(bool value)
{
    resetTo(TYPE_BOOL);
    bool_ = value;
}

void Json::setInt(int value)
{
    setNumber(double(value));
}

void Json::setNumber(double value)
{
    resetTo(TYPE_NUMBER);
    value_.number = value;
}

void Json::setString(const char *name, const char *value)
{
    memberForWriting(name)->setString(value);
}

void Json::setBool(const char *name, bool value)
{
    memberForWriting(name)->setBool(value);
}

void Json::setInt(const char *name, int value)
{
    memberForWriting(name)->setInt(value);
}

void Json::setNumber(const char *name, double value)
{
    memberForWriting(name)->setNumber(value);
}

void Json::setArray()
{
    // Switching between array and object keeps the children and changes only the type, so members
    // keep or lack names as they were added.
    if (!isContainer())
        resetTo(TYPE_ARRAY);
    type_ = TYPE_ARRAY;
}

void Json::setObject()
{
    if (!isContainer())
        resetTo(TYPE_OBJECT);
    type_ = TYPE_OBJECT;
}

Ptr<Json> Json::getChild(int index) const
{
    if (index < 0 || index >= getNumChildren())
        return Ptr<Json>();
    return value_.children[size_t(index)];
}

Ptr<Json> Json::getChild(const char *name) const
{
    return getChild(findChild(name));
}

// Linear scan; when names repeat, the first child with the name wins.
int Json::findChild(const char *name) const
{
    if (!name)
        return -1;
    for (int i = 0; i < getNumChildren(); ++i) {
        if (value_.children[size_t(i)]->name_ == name)
            return i;
    }
    return -1;
}

Ptr<Json> Json::addChild(const char *name)
{
    Ptr<Json> child(new Json());
    child->name_.assign(name);
    // A node that is not a container becomes an object when the child is named and an array
    // otherwise, dropping its old scalar value.
    if (!isContainer())
        resetTo(name ? TYPE_OBJECT : TYPE_ARRAY);
    value_.children.emplace_back(child);
    return child;
}

bool Json::removeChild(const Ptr<Json> &child)
{
    if (!child || !isContainer())
        return false;
    for (Ptr<Json> &own : value_.children) {
        if (own.raw() == child.raw()) {
            // Erases by the element's address, releasing this node's handle to the child.
            value_.children.erase(&own);
            return true;
        }
    }
    return false;
}

bool Json::removeChild(const char *name)
{
    return removeChild(getChild(name));
}

void Json::clear()
{
    resetTo(TYPE_NULL);
}

void Json::resetTo(Type type)
{
    // The value's word holds what the type says; the children go last, as releasing them may
    // release this node's other handles.
    Children children;
    // The value word behaves like a union, so the live member is destroyed by hand before another
    // is built in its place.
    if (type_ == TYPE_STRING)
        value_.string.~DocumentText();
    else if (isContainer()) {
        // Moved into the local so the children are released only on return, after the node is
        // consistent.
        children = std::move(value_.children);
        value_.children.~Children();
    }
    type_ = type;
    // Cleared on every reset, so a later setBool or takeValue sets it again.
    bool_ = false;
    if (type == TYPE_STRING)
        new (&value_.string) detail::DocumentText();
    else if (isContainer())
        new (&value_.children) Children();
    else
        value_.number = 0.0;
}

void Json::takeValue(Json &other)
{
    const Type type = other.getType();
    resetTo(type);
    bool_ = other.bool_;
    if (type == TYPE_NUMBER)
        value_.number = other.value_.number;
    else if (type == TYPE_STRING)
        value_.string = std::move(other.value_.string);
    else if (isContainer())
        value_.children = std::move(other.value_.children);
}

Ptr<Json> Json::memberForWriting(const char *name)
{
    // A null name finds nothing and appends an unnamed child.
    const Ptr<Json> member = getChild(name);
    return member ? member : addChild(name);
}

void Json::write(String &out, int depth, bool named) const
{
    // Only members of an object are written with their names; array elements never are.
    if (named) {
        appendQuoted(out, name_.get(), name_.size());
        out.append(": ");
    }
    switch (type_) {
    case TYPE_NULL: out.append("null"); return;
    case TYPE_BOOL: out.append(bool_ ? "true" : "false"); return;
    case TYPE_NUMBER: appendNumber(out, value_.number); return;
    case TYPE_STRING: appendQuoted(out, value_.string.get(), value_.string.size()); return;
    case TYPE_ARRAY:
    case TYPE_OBJECT: break;
    }
    const bool object = type_ == TYPE_OBJECT;
    const Children &children = value_.children;
    out.append(object ? '{' : '[');
    for (size_t i = 0; i < children.size(); ++i) {
        // Worked: an array of 1 and 2 at depth 0 is written with 1 and 2 on their own lines
        // indented four spaces, separated by a comma, then a closing bracket on its own line; an
        // empty container is written as {} or [].
        out.append(i ? ",\n" : "\n");
        appendIndent(out, depth + 1);
        children[i]->write(out, depth + 1, object);
    }
    if (!children.empty()) {
        out.append('\n');
        appendIndent(out, depth);
    }
    out.append(object ? '}' : ']');
}

} // namespace Korvane
