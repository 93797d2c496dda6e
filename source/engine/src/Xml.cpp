#include <korvane/KorvaneXml.h>

#include "DocumentFile.h"
#include "XmlMarkup.h"

#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneWholeFile.h>

#include <QByteArray>
#include <QString>
#include <QTextCodec>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace Korvane {

namespace {

// The IANA number of UTF-8.
constexpr int UTF8Mib = 106;

// Deeper documents are refused: saving and releasing a tree recurse once per level.
constexpr size_t MaxDepth = 1024;

// A read text gets a block of its own size: assigning would leave room for half as much again,
// which a large document pays for in every name, value and text.
void assignUtf8(String &target, const QStringRef &text)
{
    const QByteArray utf8 = text.toUtf8();
    target = String(utf8.constData(), utf8.size());
}

bool isBlank(const String &text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (!std::strchr(" \t\r\n", text[i]))
            return false;
    }
    return true;
}

// The text as Qt's writer takes it. QString::fromUtf8 drops a byte order mark that begins its
// input, which would take a leading U+FEFF off a name, a value or a text on every save.
QString writable(const String &text)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return QTextCodec::codecForMib(UTF8Mib)->toUnicode(text.get(), text.size(), &state);
}

// QXmlStreamWriter's indentation: a count of blanks, or a negative count of tabs.
int indentWidth(const char *indent)
{
    const int length = indent ? int(std::strlen(indent)) : 0;
    return length && indent[0] == '\t' ? -length : length;
}

} // namespace

Xml::~Xml() = default;

Ptr<Xml> Xml::create(const char *name)
{
    Ptr<Xml> element(new Xml());
    element->name_.assign(name);
    return element;
}

bool Xml::load(const char *path)
{
    QByteArray bytes;
    if (!detail::readDocumentFile("Xml::load()", path, MaxDocumentFileSize, bytes))
        return false;
    return read("Xml::load()", path, bytes.constData(), bytes.size());
}

bool Xml::parse(const char *text, long long size)
{
    if (!text) {
        Log::warning("Xml::parse(): no text\n");
        return false;
    }
    const long long length = size < 0 ? static_cast<long long>(std::strlen(text)) : size;
    if (!detail::isWithinDocumentSize("Xml::parse()", length))
        return false;
    return read("Xml::parse()", nullptr, text, int(length));
}

bool Xml::save(const char *path, bool compact, const char *indent) const
{
    String text = getFormattedSubTree(compact, indent);
    text.append('\n');
    return detail::writeDocumentFile("Xml::save()", path, QByteArray::fromRawData(text.get(), text.size()));
}

String Xml::getFormattedSubTree(bool compact, const char *indent) const
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(!compact);
    writer.setAutoFormattingIndent(indentWidth(indent));
    write(writer);
    // Closes a pending empty element. The writer puts a line break before the first element
    // and after the last one; the text is the element alone.
    writer.writeEndDocument();
    const QByteArray element = bytes.trimmed();
    return String(element.constData(), element.size());
}

const char *Xml::getArgName(int index) const
{
    return index >= 0 && index < getNumArgs() ? args_[size_t(index)].name.get() : "";
}

const char *Xml::getArgValue(int index) const
{
    return index >= 0 && index < getNumArgs() ? args_[size_t(index)].value.get() : "";
}

int Xml::findArg(const char *name) const
{
    if (!name)
        return -1;
    for (size_t i = 0; i < args_.size(); ++i) {
        if (args_[i].name == name)
            return int(i);
    }
    return -1;
}

const char *Xml::getArg(const char *name) const
{
    return getArgValue(findArg(name));
}

void Xml::setArg(const char *name, const char *value)
{
    const int index = findArg(name);
    if (index >= 0) {
        args_[size_t(index)].value.assign(value);
        return;
    }
    args_.push_back(Arg{String(name), String(value)});
}

void Xml::appendArg(const char *name, const char *value)
{
    args_.push_back(Arg{String(name), String(value)});
}

bool Xml::removeArg(const char *name)
{
    const int index = findArg(name);
    if (index < 0)
        return false;
    args_.erase(args_.begin() + index);
    return true;
}

Ptr<Xml> Xml::getChild(int index) const
{
    if (index < 0 || index >= getNumChildren())
        return Ptr<Xml>();
    return children_[size_t(index)];
}

Ptr<Xml> Xml::getChild(const char *name) const
{
    return getChild(findChild(name));
}

int Xml::findChild(const char *name) const
{
    if (!name)
        return -1;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->name_ == name)
            return int(i);
    }
    return -1;
}

Ptr<Xml> Xml::addChild(const char *name)
{
    children_.push_back(create(name));
    return children_.back();
}

bool Xml::removeChild(const Ptr<Xml> &child)
{
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [&](const Ptr<Xml> &own) { return child && own.raw() == child.raw(); });
    if (it == children_.end())
        return false;
    children_.erase(it);
    return true;
}

void Xml::clear()
{
    args_.clear();
    data_.clear();
    children_.clear();
}

bool Xml::read(const char *caller, const char *path, const char *text, int size)
{
    const QByteArray where = path ? QByteArray(" in \"") + path + "\" file" : QByteArray();
    QByteArray refusal;
    int64_t refused_line = 0;
    if (!detail::checkXmlMarkup(text, size, refusal, refused_line)) {
        Log::warning("%s: %s at line %lld%s\n", caller, refusal.constData(), static_cast<long long>(refused_line),
                     where.constData());
        return false;
    }
    // A document that does not fit in memory is refused like a broken one: Qt's reader and the
    // tree throw when an allocation fails.
    try {
        return readTree(caller, where, QByteArray::fromRawData(text, size));
    } catch (const std::bad_alloc &) {
        Log::warning("%s: out of memory%s\n", caller, where.constData());
        return false;
    }
}

bool Xml::readTree(const char *caller, const QByteArray &where, const QByteArray &bytes)
{
    detail::XmlBytesReader bytes_reader(bytes);
    QXmlStreamReader &reader = bytes_reader.reader;
    // Namespace declarations stay ordinary attributes and prefixes part of the names, so
    // they are written back as they were.
    reader.setNamespaceProcessing(false);
    Ptr<Xml> root;
    std::vector<Xml *> open;
    while (!reader.atEnd() && !reader.hasError()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (open.size() >= MaxDepth) {
                reader.raiseError(QStringLiteral("elements nested more than %1 deep").arg(MaxDepth));
                break;
            }
            Ptr<Xml> element = open.empty() ? (root = create()) : open.back()->addChild(nullptr);
            assignUtf8(element->name_, reader.qualifiedName());
            // Read through a const copy: looping over the returned list itself would copy all
            // its attributes first, to detach it.
            const QXmlStreamAttributes attributes = reader.attributes();
            element->args_.reserve(size_t(attributes.size()));
            for (const QXmlStreamAttribute &attribute : attributes) {
                Arg &arg = element->args_.emplace_back();
                assignUtf8(arg.name, attribute.qualifiedName());
                assignUtf8(arg.value, attribute.value());
            }
            open.push_back(element.raw());
            break;
        }
        case QXmlStreamReader::EndElement:
            // Blanks between child elements only lay the file out.
            if (!open.back()->children_.empty() && isBlank(open.back()->data_))
                open.back()->data_.clear();
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!open.empty()) {
                // Most texts come in one piece.
                String &data = open.back()->data_;
                if (data.empty()) {
                    assignUtf8(data, reader.text());
                } else {
                    const QByteArray utf8 = reader.text().toUtf8();
                    data.append(utf8.constData(), utf8.size());
                }
            }
            break;
        default:
            break;
        }
    }
    if (!reader.hasError() && !root)
        reader.raiseError(QStringLiteral("no root element"));
    if (reader.hasError()) {
        Log::warning("%s: %s at line %lld, column %lld%s\n", caller, qUtf8Printable(reader.errorString()),
                     reader.lineNumber(), reader.columnNumber(), where.constData());
        return false;
    }
    name_ = std::move(root->name_);
    args_ = std::move(root->args_);
    data_ = std::move(root->data_);
    children_ = std::move(root->children_);
    return true;
}

void Xml::write(QXmlStreamWriter &writer) const
{
    if (data_.empty() && children_.empty())
        writer.writeEmptyElement(writable(name_));
    else
        writer.writeStartElement(writable(name_));
    for (const Arg &arg : args_)
        writer.writeAttribute(writable(arg.name), writable(arg.value));
    if (data_.empty() && children_.empty())
        return;
    // Line breaks and indentation inside text with elements in it would become part of the
    // text, so such an element is written on one line.
    const bool mixed = !data_.empty() && !children_.empty();
    const bool formatting = writer.autoFormatting();
    if (mixed)
        writer.setAutoFormatting(false);
    if (!data_.empty())
        writer.writeCharacters(writable(data_));
    for (const Ptr<Xml> &child : children_)
        child->write(writer);
    writer.writeEndElement();
    writer.setAutoFormatting(formatting);
}

} // namespace Korvane
