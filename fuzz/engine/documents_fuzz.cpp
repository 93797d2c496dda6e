#include <korvane/KorvaneJson.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneXml.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

// Every input is an engine document: as XML (worlds, node files, materials, the boot
// configuration) and as JSON (options, presets, manifests); each must parse or be refused.
// Rules for JSON, whose reader follows Qt's: the input parses exactly when Qt's reader takes it
// (after a byte order mark, which the engine skips), into the same tree: types, numbers, texts
// in UTF-8 and members in Qt's order, but for objects with keys past U+D7FF or with a zero byte
// (which Qt orders by how they were written). The text written from the tree parses back to the
// same tree, its members perhaps in another order (an escaped lone surrogate reads as "?", which
// is then written), unless two members of an object have the same name (several such), of which
// reading keeps one.

namespace {

[[noreturn]] void broken(const char *rule)
{
    std::fprintf(stderr, "broken rule: %s\n", rule);
    std::abort();
}

// A text as the engine's getters give it: up to its first zero byte.
QByteArray gettable(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return utf8.left(utf8.indexOf('\0') < 0 ? utf8.size() : utf8.indexOf('\0'));
}

bool sameTree(const Korvane::Json &node, const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return node.isNull();
    case QJsonValue::Bool:
        return node.isBool() && node.getBool() == value.toBool();
    case QJsonValue::Double:
        return node.isNumber() && node.getNumber() == value.toDouble();
    case QJsonValue::String:
        return node.isString() && gettable(value.toString()) == QByteArray(node.getString());
    case QJsonValue::Array: {
        const QJsonArray elements = value.toArray();
        if (!node.isArray() || node.getNumChildren() != elements.size())
            return false;
        for (int i = 0; i < elements.size(); ++i)
            if (!sameTree(*node.getChild(i).get(), elements[i]))
                return false;
        return true;
    }
    case QJsonValue::Object: {
        const QJsonObject members = value.toObject();
        if (!node.isObject())
            return false;
        // Qt orders keys with code points past U+D7FF or zero by how they were written
        // (escaped or not; unescaped ones compare only up to a zero), in an order that need not
        // even be consistent; the engine by their code points.
        for (auto it = members.begin(); it != members.end(); ++it)
            for (const QChar c : it.key())
                if (c.unicode() >= 0xd800 || c.unicode() == 0)
                    return true;
        // A key that starts with a byte order mark loses it in Qt's keys.
        for (int i = 0; i < node.getNumChildren(); ++i)
            if (QByteArray(node.getChild(i)->getName()).contains("\xef\xbb\xbf"))
                return true;
        if (node.getNumChildren() != members.size())
            return false;
        int i = 0;
        for (auto it = members.begin(); it != members.end(); ++it, ++i) {
            const Korvane::Ptr<Korvane::Json> member = node.getChild(i);
            if (gettable(it.key()) != QByteArray(member->getName()) || !sameTree(*member.get(), it.value()))
                return false;
        }
        return true;
    }
    default:
        return false;
    }
}

bool hasRepeatedNames(const Korvane::Json &node)
{
    std::set<std::string> names;
    for (int i = 0; i < node.getNumChildren(); ++i) {
        const Korvane::Ptr<Korvane::Json> child = node.getChild(i);
        if ((node.isObject() && !names.insert(child->getName()).second) || hasRepeatedNames(*child.get()))
            return true;
    }
    return false;
}

// The tree as text with each object's members in the order of their names: reading the written
// text orders members by the names written, which differ from the read ones where a lone
// surrogate became "?".
std::string canonical(const Korvane::Json &node)
{
    if (!node.isArray() && !node.isObject())
        return node.getFormattedSubTree().get();
    std::vector<std::string> children;
    for (int i = 0; i < node.getNumChildren(); ++i) {
        const Korvane::Ptr<Korvane::Json> child = node.getChild(i);
        const std::string name = node.isObject() ? std::to_string(std::strlen(child->getName())) + ":" +
                                                       child->getName() + "="
                                                 : std::string();
        children.push_back(name + canonical(*child.get()));
    }
    if (node.isObject())
        std::sort(children.begin(), children.end());
    std::string text = node.isObject() ? "{" : "[";
    for (const std::string &child : children)
        text += child + ",";
    return text + (node.isObject() ? "}" : "]");
}

void checkJson(const char *text, size_t size)
{
    const Korvane::Ptr<Korvane::Json> json = Korvane::Json::create();
    const bool parsed = json->parse(text, (long long)size);
    QByteArray bytes = QByteArray::fromRawData(text, int(size));
    if (bytes.startsWith("\xef\xbb\xbf"))
        bytes = bytes.mid(3);
    QJsonParseError status;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &status);
    if (parsed != (status.error == QJsonParseError::NoError))
        broken("parses exactly when Qt's reader takes it");
    if (!parsed)
        return;
    const QJsonValue root = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    if (!sameTree(*json.get(), root))
        broken("the tree is Qt's");
    const Korvane::String written = json->getFormattedSubTree();
    const Korvane::Ptr<Korvane::Json> again = Korvane::Json::create();
    if (!again->parse(written.get(), written.size()))
        broken("the written text reads back");
    if (canonical(*again.get()) != canonical(*json.get()) && !hasRepeatedNames(*json.get()))
        broken("the written text reads back to the same tree");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The log keeps the lines written before it is opened: opened, they go nowhere.
    static const bool opened = Korvane::Log::open("/dev/null");
    (void)opened;
    const char *text = reinterpret_cast<const char *>(data);
    Korvane::Xml::create()->parse(text, (long long)size);
    checkJson(text, size);
    return 0;
}
