/*
 * Tells C# component sources from other C# files and checks the names proposed for new components.
 * Both getCSharpFileType overloads end in the path overload, which searches the start of the
 * file's text with a regular expression. The asset overload finds the path through the global
 * asset manager. isUniqueCSharpComponentName reads every known source whose base name matches the
 * proposed name, and isValidCSharpComponentName accepts only an identifier that is not in the
 * keyword set.
 */
#include <editor_core/csharp/Components.h>

#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/csharp/Manager.h>
#include <editor_core/globals/EditorGlobals.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace cs {

namespace {

// More than any hand-written source; a larger file is read only this far.
constexpr qint64 MaxSourceBytes = 4 * 1024 * 1024;

const QSet<QString> &keywords()
{
    // Built on first use and kept for the whole run. A name in this set is refused as a component
    // name.
    static const QSet<QString> words{
        QStringLiteral("abstract"),  QStringLiteral("as"),        QStringLiteral("base"),
        QStringLiteral("bool"),      QStringLiteral("break"),     QStringLiteral("byte"),
        QStringLiteral("case"),      QStringLiteral("catch"),     QStringLiteral("char"),
        QStringLiteral("checked"),   QStringLiteral("class"),     QStringLiteral("const"),
        QStringLiteral("continue"),  QStringLiteral("decimal"),   QStringLiteral("default"),
        QStringLiteral("delegate"),  QStringLiteral("do"),        QStringLiteral("double"),
        QStringLiteral("else"),      QStringLiteral("enum"),      QStringLiteral("event"),
        QStringLiteral("explicit"),  QStringLiteral("extern"),    QStringLiteral("false"),
        QStringLiteral("finally"),   QStringLiteral("fixed"),     QStringLiteral("float"),
        QStringLiteral("for"),       QStringLiteral("foreach"),   QStringLiteral("goto"),
        QStringLiteral("if"),        QStringLiteral("implicit"),  QStringLiteral("in"),
        QStringLiteral("int"),       QStringLiteral("interface"), QStringLiteral("internal"),
        QStringLiteral("is"),        QStringLiteral("lock"),      QStringLiteral("long"),
        QStringLiteral("namespace"), QStringLiteral("new"),       QStringLiteral("null"),
        QStringLiteral("object"),    QStringLiteral("operator"),  QStringLiteral("out"),
        QStringLiteral("override"),  QStringLiteral("params"),    QStringLiteral("private"),
        QStringLiteral("protected"), QStringLiteral("public"),    QStringLiteral("readonly"),
        QStringLiteral("ref"),       QStringLiteral("return"),    QStringLiteral("sbyte"),
        QStringLiteral("sealed"),    QStringLiteral("short"),     QStringLiteral("sizeof"),
        QStringLiteral("stackalloc"), QStringLiteral("static"),   QStringLiteral("string"),
        QStringLiteral("struct"),    QStringLiteral("switch"),    QStringLiteral("this"),
        QStringLiteral("throw"),     QStringLiteral("true"),      QStringLiteral("try"),
        QStringLiteral("typeof"),    QStringLiteral("uint"),      QStringLiteral("ulong"),
        QStringLiteral("unchecked"), QStringLiteral("unsafe"),    QStringLiteral("ushort"),
        QStringLiteral("using"),     QStringLiteral("virtual"),   QStringLiteral("void"),
        QStringLiteral("volatile"),  QStringLiteral("while"),
    };
    return words;
}

} // namespace

int getCSharpFileType(const QString &path)
{
    // Native separators are turned into "/" first. A file that can't be opened is reported as
    // OtherFile, not as an error.
    QFile file(QDir::fromNativeSeparators(path));
    if (!file.open(QIODevice::ReadOnly))
        return OtherFile;
    // At most MaxSourceBytes are read, so a component declared past that point is not seen.
    const QString text = QString::fromUtf8(file.read(MaxSourceBytes));
    // "class Name : Component" or "class Name : Namespace.Component", other bases after it.
    static const QRegularExpression component(
        QStringLiteral(R"(\bclass\s+[A-Za-z_]\w*\s*:\s*(?:[A-Za-z_]\w*\s*\.\s*)*Component\b(?!\s*\.))"));
    return component.match(text).hasMatch() ? ComponentFile : OtherFile;
}

int getCSharpFileType(const as::Asset &asset)
{
    // Without an asset manager no path can be found, so the asset counts as not a component.
    if (!depr::g.asset_manager)
        return OtherFile;
    return getCSharpFileType(depr::g.asset_manager->filePath(asset.getGUID()));
}

bool isUniqueCSharpComponentName(const QString &name)
{
    // Without a C# manager there are no known sources to clash with, so every name passes.
    if (!depr::g.cs_manager)
        return true;
    // The comparison is exact, case included, against completeBaseName ("A.B" for A.B.cs). A
    // matching file that is not a component does not block the name.
    for (const QString &path : depr::g.cs_manager->csharpAssets()) {
        if (QFileInfo(QDir::fromNativeSeparators(path)).completeBaseName() == name &&
            getCSharpFileType(path) == ComponentFile)
            return false;
    }
    return true;
}

bool isValidCSharpComponentName(const QString &name)
{
    // \A and \z anchor the whole string. A letter of any script or "_" must come first, and
    // letters, decimal digits or "_" may follow: "Player2" passes, "2Player" fails.
    static const QRegularExpression identifier(QStringLiteral(R"(\A[\p{L}_][\p{L}\p{Nd}_]*\z)"));
    return identifier.match(name).hasMatch() && !keywords().contains(name);
}

} // namespace cs
