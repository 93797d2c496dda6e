#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

// The languages the editor can be shown in. A language is named by its code ("de"); its
// catalogue is the embedded resource ":/translations/<code>.qm", which the program links in.
namespace translations {

// Every language the editor offers, English (the texts as written) first.
const QStringList &getSupportedLanguageCodeNames();

// A language's name in that language ("Deutsch"), for choosing one; an unknown code as it is.
QString getPrettyLanguageName(const QString &code);

// A translator for a supported language with its catalogue loaded; English needs none, so its
// translator is empty. Null for an empty or unsupported name, or when the catalogue is missing.
std::unique_ptr<QTranslator> createSupportedTranslator(const QString &name);

} // namespace translations
