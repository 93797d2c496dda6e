#pragma once

#include <korvane/KorvaneDocumentStorage.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>

class QByteArray;

namespace Korvane {

namespace detail {
class JsonReader;
} // namespace detail

// A JSON document as a tree of nodes, each a named value. Members and elements keep the order
// in which they were added, so a document read, changed and saved again keeps every member it
// does not know, in place. Parsed objects list their members in key order (the parser's).
// Saved text is indented by four blanks. A node is used by one thread at a time.
//
// Parsing follows Qt's JSON reader in what it accepts and gives: the root is an object or an
// array, nested at most 1024 deep; objects list their members in the order of their keys' code
// points, sorted as Qt sorts them, which keeps the last of several members with the same key
// in objects of up to 16 members; unknown escapes stand for their character; text must be
// UTF-8, an escaped lone surrogate becomes "?", and a text without escapes loses a byte order
// mark at its start (one is saved as "\ufeff", so it reads back). A document whose tree would
// take more memory than one of its size may (see DocumentAllowance) is refused like a broken one.
class Json : public APIInterface
{
public:
    enum Type { TYPE_NULL = 0, TYPE_BOOL, TYPE_NUMBER, TYPE_STRING, TYPE_ARRAY, TYPE_OBJECT };

    // A new null node without a name.
    static Ptr<Json> create();

    // Reads a document from a file / from text, replacing this node's value and children with
    // the document's root (its name stays). On failure the node is unchanged and one line is
    // logged. `size` -1 reads the text up to its zero; otherwise exactly `size` bytes.
    bool load(const char *path);
    bool parse(const char *text, long long size = -1);
    // Writes this node as the document's root, with a final newline.
    bool save(const char *path) const;
    // The text of this node, or with a `name` of the member of that name ("" when missing).
    String getFormattedSubTree(const char *name = nullptr) const;

    const char *getName() const { return name_.get(); }
    void setName(const char *name) { name_.assign(name); }

    Type getType() const { return Type(type_); }
    bool isNull() const { return type_ == TYPE_NULL; }
    bool isBool() const { return type_ == TYPE_BOOL; }
    bool isNumber() const { return type_ == TYPE_NUMBER; }
    bool isString() const { return type_ == TYPE_STRING; }
    bool isArray() const { return type_ == TYPE_ARRAY; }
    bool isObject() const { return type_ == TYPE_OBJECT; }

    // Values. A getter on a node of another type gives: booleans 0/1 as numbers and nonzero
    // numbers as true; "" for anything that is not a string; 0 / false otherwise. getInt
    // truncates toward zero and saturates at the int range.
    const char *getString() const;
    bool getBool() const;
    int getInt() const;
    double getNumber() const;
    double getDouble() const { return getNumber(); }
    // The same of the member `name`, or `fallback` when there is no such member.
    const char *getString(const char *name, const char *fallback = "") const;
    bool getBool(const char *name, bool fallback = false) const;
    int getInt(const char *name, int fallback = 0) const;
    double getNumber(const char *name, double fallback = 0.0) const;

    // Setting a scalar value drops the node's children.
    void setNull();
    void setString(const char *value);
    void setBool(bool value);
    void setInt(int value);
    void setNumber(double value);
    void setDouble(double value) { setNumber(value); }
    // The member `name` (added at the end when missing) takes the value.
    void setString(const char *name, const char *value);
    void setBool(const char *name, bool value);
    void setInt(const char *name, int value);
    void setNumber(const char *name, double value);
    // Makes the node an array / object; children it already has stay, a scalar value goes.
    void setArray();
    void setObject();

    // Children: the members of an object or the elements of an array, in order.
    int getNumChildren() const { return isContainer() ? int(value_.children.size()) : 0; }
    // The child at `index`, or an empty handle when there is none.
    Ptr<Json> getChild(int index) const;
    // The first member named `name`, or an empty handle.
    Ptr<Json> getChild(const char *name) const;
    // The index of the first member named `name`, or -1.
    int findChild(const char *name) const;
    // Appends a new null child. A scalar node becomes an object, or an array when `name` is
    // null; an unnamed child of an object is saved under the name "".
    Ptr<Json> addChild(const char *name);
    // Removes a child of this node (false when it is not one) / the first member `name`.
    bool removeChild(const Ptr<Json> &child);
    bool removeChild(const char *name);
    // Null value, no children; the name stays.
    void clear();

private:
    friend class detail::JsonReader;
    using Children = detail::DocumentList<Ptr<Json>>;

    Json() = default;
    ~Json() override;

    bool isContainer() const { return type_ == TYPE_ARRAY || type_ == TYPE_OBJECT; }
    // Drops the value and the children and takes the type.
    void resetTo(Type type);
    Ptr<Json> memberForWriting(const char *name);
    // Parses a document; `path` names the file in the log line when there is one.
    bool read(const char *caller, const char *path, const char *text, long long size);
    // Takes over the other node's value and children, which it loses; this node's name stays.
    void takeValue(Json &other);
    void write(String &out, int depth, bool named) const;

    // A document holds a node for each of its values, so a node is as small as it can be: the
    // type and the boolean fill the base class's last word, and the other values share one.
    unsigned char type_ = TYPE_NULL;
    bool bool_ = false;
    detail::DocumentText name_;
    union Value {
        Value()
            : number(0.0)
        {
        }
        ~Value() {}

        double number;
        detail::DocumentText string;
        Children children;
    } value_;
};

} // namespace Korvane
