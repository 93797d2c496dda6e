/*
 * Checks a proposed name for a file-system entry and builds the messages that refuse it. faultOf
 * finds the first fault, fault returns that fault untranslated, and refusal wraps the translated
 * reason into a full sentence.
 */
#include <editor_core/fs/EntryName.h>

namespace fs {

namespace {

// The fault's text, marked for translation; null when there is none.
const char *faultOf(const QString &name)
{
    if (name.isEmpty())
        return QT_TRANSLATE_NOOP("fs::EntryName", "the name is empty");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QT_TRANSLATE_NOOP("fs::EntryName", "the name is \".\" or \"..\", which name folders");
    // A slash, backslash or null character anywhere fails the name; for example, "a/b" does.
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.isNull())
            return QT_TRANSLATE_NOOP("fs::EntryName",
                                     "the name holds \"/\", \"\\\" or a null character, which would make it a path");
    }
    return nullptr;
}

} // namespace

QString EntryName::fault(const QString &name)
{
    // The text is untranslated; an acceptable name gives a null QString.
    return QString::fromLatin1(faultOf(name));
}

QString EntryName::refusal(const QString &entry, const QString &name)
{
    const char *fault = faultOf(name);
    // tr translates the marked text at run time; an acceptable name gives an empty string.
    return fault ? refusal(entry, name, tr(fault)) : QString();
}

QString EntryName::refusal(const QString &entry, const QString &name, const QString &reason)
{
    // For example, entry notes.txt and name "a/b" give: Cannot rename notes.txt to "a/b": followed
    // by the reason.
    return tr("Cannot rename %1 to \"%2\": %3.").arg(entry, name, reason);
}

} // namespace fs
