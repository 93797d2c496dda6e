#include <korvane/KorvaneJson.h>

#include "DocumentFile.h"

#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneWholeFile.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

namespace Korvane {

namespace {

constexpr int IndentWidth = 4;

// Integers up to 2^53 are exact in a double and are written without a fraction.
constexpr double ExactIntegerLimit = 9007199254740992.0;

// Parses a whole document; on failure `error` tells what went wrong and where.
bool parseDocument(const QByteArray &bytes, QJsonValue &root, QByteArray &error)
{
    // Editors on Windows like to start UTF-8 files with a byte order mark; the parser does not.
    const bool marked = bytes.startsWith("\xef\xbb\xbf");
    QJsonParseError status;
    const QJsonDocument document = QJsonDocument::fromJson(marked ? bytes.mid(3) : bytes, &status);
    if (status.error != QJsonParseError::NoError) {
        error = status.errorString().toUtf8() + " at offset " + QByteArray::number(status.offset);
        return false;
    }
    root = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    return true;
}

// Copied straight into the string: moving a shorter stack string in copies its text inside a
// move that may not throw, so memory running out there would end the program.
void assignUtf8(String &target, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    target.assign(utf8.constData(), utf8.size());
}

void appendIndent(String &out, int depth)
{
    for (int i = 0; i < depth * IndentWidth; ++i)
        out.append(' ');
}

void appendQuoted(String &out, const char *text, int size)
{
    static const char hex[] = "0123456789abcdef";
    out.append('"');
    for (int i = 0; i < size; ++i) {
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
    const QByteArray text = std::trunc(value) == value && std::fabs(value) < ExactIntegerLimit
                                ? QByteArray::number(qint64(value))
                                : QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
    out.append(text.constData(), text.size());
}

} // namespace

Json::~Json() = default;

Ptr<Json> Json::create()
{
    return Ptr<Json>(new Json());
}

bool Json::load(const char *path)
{
    QByteArray bytes;
    if (!detail::readDocumentFile("Json::load()", path, MaxDocumentFileSize, bytes))
        return false;
    return read("Json::load()", path, bytes);
}

bool Json::parse(const char *text, long long size)
{
    if (!text) {
        Log::warning("Json::parse(): no text\n");
        return false;
    }
    const long long length = size < 0 ? static_cast<long long>(std::strlen(text)) : size;
    if (!detail::isWithinDocumentSize("Json::parse()", length))
        return false;
    return read("Json::parse()", nullptr, QByteArray::fromRawData(text, int(length)));
}

bool Json::read(const char *caller, const char *path, const QByteArray &bytes)
{
    const QByteArray where = path ? QByteArray(" in \"") + path + "\" file" : QByteArray();
    // A document that does not fit in memory is refused like a broken one: Qt's parser and the
    // tree throw when an allocation fails. The tree is made apart, so a failure leaves this one.
    try {
        QJsonValue root;
        QByteArray error;
        if (!parseDocument(bytes, root, error)) {
            Log::warning("%s: %s%s\n", caller, error.constData(), where.constData());
            return false;
        }
        const Ptr<Json> parsed = create();
        parsed->assign(root);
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
    if (!name) {
        write(out, 0, false);
    } else if (const Ptr<Json> child = getChild(name)) {
        child->write(out, 0, false);
    }
    return out;
}

const char *Json::getString() const
{
    return type_ == TYPE_STRING ? string_.get() : "";
}

bool Json::getBool() const
{
    if (type_ == TYPE_BOOL)
        return bool_;
    return type_ == TYPE_NUMBER && number_ != 0.0;
}

int Json::getInt() const
{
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
        return number_;
    return type_ == TYPE_BOOL && bool_ ? 1.0 : 0.0;
}

const char *Json::getString(const char *name, const char *fallback) const
{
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
    resetTo(TYPE_STRING);
    string_.assign(value);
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
    number_ = value;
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
    if (type_ != TYPE_OBJECT)
        resetTo(TYPE_ARRAY);
    type_ = TYPE_ARRAY;
}

void Json::setObject()
{
    if (type_ != TYPE_ARRAY)
        resetTo(TYPE_OBJECT);
    type_ = TYPE_OBJECT;
}

Ptr<Json> Json::getChild(int index) const
{
    if (index < 0 || index >= getNumChildren())
        return Ptr<Json>();
    return children_[size_t(index)];
}

Ptr<Json> Json::getChild(const char *name) const
{
    return getChild(findChild(name));
}

int Json::findChild(const char *name) const
{
    if (!name)
        return -1;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->name_ == name)
            return int(i);
    }
    return -1;
}

Ptr<Json> Json::addChild(const char *name)
{
    if (type_ != TYPE_ARRAY && type_ != TYPE_OBJECT)
        resetTo(name ? TYPE_OBJECT : TYPE_ARRAY);
    Ptr<Json> child(new Json());
    child->name_.assign(name);
    children_.push_back(child);
    return child;
}

bool Json::removeChild(const Ptr<Json> &child)
{
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (child && it->raw() == child.raw()) {
            children_.erase(it);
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
    children_.clear();
    string_.clear();
    bool_ = false;
    number_ = 0.0;
    type_ = type;
}

void Json::takeValue(Json &other)
{
    type_ = other.type_;
    bool_ = other.bool_;
    number_ = other.number_;
    string_ = std::move(other.string_);
    children_ = std::move(other.children_);
}

Ptr<Json> Json::memberForWriting(const char *name)
{
    const Ptr<Json> member = getChild(name);
    return member ? member : addChild(name);
}

void Json::assign(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        setBool(value.toBool());
        break;
    case QJsonValue::Double:
        setNumber(value.toDouble());
        break;
    case QJsonValue::String:
        resetTo(TYPE_STRING);
        assignUtf8(string_, value.toString());
        break;
    case QJsonValue::Array: {
        resetTo(TYPE_ARRAY);
        const QJsonArray elements = value.toArray();
        for (const QJsonValue &element : elements)
            addChild(nullptr)->assign(element);
        break;
    }
    case QJsonValue::Object: {
        resetTo(TYPE_OBJECT);
        const QJsonObject members = value.toObject();
        for (auto it = members.begin(); it != members.end(); ++it) {
            const Ptr<Json> member = addChild(nullptr);
            assignUtf8(member->name_, it.key());
            member->assign(it.value());
        }
        break;
    }
    default:
        resetTo(TYPE_NULL);
    }
}

void Json::write(String &out, int depth, bool named) const
{
    if (named) {
        appendQuoted(out, name_.get(), name_.size());
        out.append(": ");
    }
    switch (type_) {
    case TYPE_NULL: out.append("null"); return;
    case TYPE_BOOL: out.append(bool_ ? "true" : "false"); return;
    case TYPE_NUMBER: appendNumber(out, number_); return;
    case TYPE_STRING: appendQuoted(out, string_.get(), string_.size()); return;
    case TYPE_ARRAY:
    case TYPE_OBJECT: break;
    }
    const bool object = type_ == TYPE_OBJECT;
    out.append(object ? '{' : '[');
    for (size_t i = 0; i < children_.size(); ++i) {
        out.append(i ? ",\n" : "\n");
        appendIndent(out, depth + 1);
        children_[i]->write(out, depth + 1, object);
    }
    if (!children_.empty()) {
        out.append('\n');
        appendIndent(out, depth);
    }
    out.append(object ? '}' : ']');
}

} // namespace Korvane
