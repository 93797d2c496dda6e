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
#include <string>
#include <utility>
#include <vector>

namespace Korvane {

namespace {

// The IANA number of UTF-8.
constexpr int UTF8Mib = 106;

// Deeper documents are refused: saving and releasing a tree recurse once per level.
constexpr size_t MaxDepth = 1024;

void assignUtf8(detail::DocumentText &target, const QStringRef &text)
{
    const QByteArray utf8 = text.toUtf8();
    target.assign(utf8.constData(), utf8.size());
}

bool isBlank(const std::string &text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The text as Qt's writer takes it. QString::fromUtf8 drops a byte order mark that begins its
// input, which would take a leading U+FEFF off a name, a value or a text on every save.
QString writable(const detail::DocumentText &text)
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

static_assert(sizeof(Xml) == sizeof(APIInterface) + 4 * sizeof(void *), "an element is four words beyond its base");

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
    appendArg(name, value);
}

void Xml::appendArg(const char *name, const char *value)
{
    Arg arg;
    arg.name.assign(name);
    arg.value.assign(value);
    args_.emplace_back(std::move(arg));
}

bool Xml::removeArg(const char *name)
{
    const int index = findArg(name);
    if (index < 0)
        return false;
    args_.erase(&args_[size_t(index)]);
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
    return children_.emplace_back(create(name));
}

bool Xml::removeChild(const Ptr<Xml> &child)
{
    Ptr<Xml> *const it = std::find_if(children_.begin(), children_.end(),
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
    detail::DocumentAllowance allowance(bytes.size());
    detail::XmlTreeReader tree(allowance);
    while (!reader.atEnd() && !reader.hasError() && !tree.isOverAllowance()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (tree.depth() >= MaxDepth)
                reader.raiseError(QStringLiteral("elements nested more than %1 deep").arg(MaxDepth));
            else
                tree.startElement(reader);
            break;
        case QXmlStreamReader::EndElement:
            tree.endElement();
            break;
        case QXmlStreamReader::Characters:
            tree.addText(reader.text());
            break;
        default:
            break;
        }
    }
    if (tree.isOverAllowance()) {
        allowance.warn(caller, "elements", where);
        return false;
    }
    const Ptr<Xml> root = tree.root();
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

namespace detail {

XmlTreeReader::XmlTreeReader(DocumentAllowance &allowance)
    : allowance_(allowance)
{
}

void XmlTreeReader::startElement(const QXmlStreamReader &reader)
{
    // Read through a const copy: looping over the returned list itself would copy all its
    // attributes first, to detach it.
    const QXmlStreamAttributes attributes = reader.attributes();
    const QByteArray name = reader.qualifiedName().toUtf8();
    uint64_t cost = DocumentAllowance::objectCost(sizeof(Xml)) + DocumentAllowance::textCost(name.size());
    if (!attributes.isEmpty())
        cost += DocumentAllowance::blockCost(decltype(Xml::args_)::bytesFor(uint32_t(attributes.size())));
    if (!(open_.empty() ? spend(cost) : allowance_.spendOnAppend(open_.back()->children_, cost))) {
        over_allowance_ = true;
        return;
    }
    Ptr<Xml> element = open_.empty() ? (root_ = Xml::create()) : open_.back()->addChild(nullptr);
    element->name_.assign(name.constData(), name.size());
    element->args_.reserve(uint32_t(attributes.size()));
    for (const QXmlStreamAttribute &attribute : attributes) {
        Xml::Arg &arg = element->args_.emplace_back();
        assignUtf8(arg.name, attribute.qualifiedName());
        assignUtf8(arg.value, attribute.value());
        if (!spend(uint64_t(DocumentAllowance::textCost(arg.name.size()))) ||
            !spend(uint64_t(DocumentAllowance::textCost(arg.value.size()))))
            return;
    }
    open_.push_back(element.raw());
    if (texts_.size() < open_.size())
        texts_.emplace_back();
    texts_[open_.size() - 1].clear();
}

void XmlTreeReader::endElement()
{
    Xml &element = *open_.back();
    const std::string &text = texts_[open_.size() - 1];
    // Blanks between child elements only lay the file out.
    const bool layout = !element.children_.empty() && isBlank(text);
    if (!text.empty() && !layout) {
        if (!spend(uint64_t(DocumentAllowance::textCost(int64_t(text.size())))))
            return;
        element.data_.assign(text.data(), int(text.size()));
    }
    open_.pop_back();
}

void XmlTreeReader::addText(const QStringRef &text)
{
    if (open_.empty())
        return;
    std::string &own = texts_[open_.size() - 1];
    const QByteArray utf8 = text.toUtf8();
    const size_t room = own.capacity();
    own.append(utf8.constData(), size_t(utf8.size()));
    // The buffers stay for the next element at their depth, so they hold what they grew by.
    if (own.capacity() != room)
        spend(own.capacity() - room);
}

bool XmlTreeReader::spend(uint64_t bytes)
{
    if (allowance_.spend(bytes))
        return true;
    over_allowance_ = true;
    return false;
}

} // namespace detail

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
