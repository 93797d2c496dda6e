/*
 * A fixed table of UI languages, each with a code and its native name. From it the code lists the
 * codes, gives display names and builds a QTranslator loaded from the matching .qm resource. The
 * source language gets an empty translator, since the texts are already in it. An unknown code is
 * returned unchanged by getPrettyLanguageName; createSupportedTranslator returns null for it, and
 * also when the .qm file fails to load.
 */
#include <editor_core/translations/Translations.h>

#include <QTranslator>

namespace translations {

namespace {

// The language the tr() source strings are written in.
constexpr char SOURCE_LANGUAGE[] = "en";

struct Language
{
    const char *code;
    const char *name; // UTF-8, in the language itself
};

const Language LANGUAGES[] = {
    {SOURCE_LANGUAGE, "English"},
    {"de", "Deutsch"},
    {"ru", "Русский"},
    {"zh", "简体中文"},
};

// Exact, case-sensitive match on the code; returns null when the code is unknown.
const Language *find(const QString &code)
{
    for (const Language &language : LANGUAGES) {
        if (code == QLatin1String(language.code))
            return &language;
    }
    return nullptr;
}

} // namespace

const QStringList &getSupportedLanguageCodeNames()
{
    // Built once, on the first call, in table order.
    static const QStringList codes = [] {
        QStringList all;
        for (const Language &language : LANGUAGES)
            all.append(QString::fromLatin1(language.code));
        return all;
    }();
    return codes;
}

QString getPrettyLanguageName(const QString &code)
{
    const Language *language = find(code);
    return language ? QString::fromUtf8(language->name) : code;
}

std::unique_ptr<QTranslator> createSupportedTranslator(const QString &name)
{
    if (!find(name))
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (name == QLatin1String(SOURCE_LANGUAGE))
        return translator;
    if (!translator->load(QStringLiteral(":/translations/%1.qm").arg(name)))
        return nullptr;
    return translator;
}

} // namespace translations
