/*
 * Checks the editor's translation catalogues from three sides. lupdate is run over the source tree
 * and its (context, source) pairs are compared both ways against de.ts. Every .ts file in the
 * translations folder is scanned with a streaming XML reader for messages that are marked, empty,
 * or whose %-placeholders differ from the source text. The translations API is also checked: its
 * list of language codes, pretty names, and which codes yield a translator.
 */
#include <editor_core/translations/Translations.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <set>

namespace {

QString translationsFolder()
{
    // KORVANE_SOURCE_DIR is a string literal given at build time; adjacent literals join into one
    // path.
    return QStringLiteral(KORVANE_SOURCE_DIR "/source/editor2/apps/editor/resources/translations");
}

// The %1-style placeholders of a text, which a translation must keep.
std::multiset<QString> placeholders(const QString &text)
{
    std::multiset<QString> found;
    // Matches %1, %L2, %12 and %n. Example: "Saved %n of %1" gives {"%n", "%1"}. A multiset keeps
    // repeats, so "%1 %1" differs from "%1", while order is ignored so a translation may move
    // placeholders.
    QRegularExpressionMatchIterator matches = QRegularExpression("%(?:L?[0-9]+|n)").globalMatch(text);
    while (matches.hasNext())
        found.insert(matches.next().captured());
    return found;
}

// One finding: the context name, the source text and a short description for the failure message.
struct Problem
{
    QString context;
    QString source;
    QString what;
};

// Every message of one .ts file that is not finished or drops a placeholder.
std::vector<Problem> unfinishedMessages(const QString &path, int *messages)
{
    // messages belongs to the caller and grows by one per translation element. context and source
    // hold the latest name and source elements read, so each translation is paired with the source
    // that came before it.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<Problem> problems;
    QString context;
    QString source;
    while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            ++*messages;
            // Any non-empty type attribute is reported, whatever its value.
            const QString type = xml.attributes().value("type").toString();
            QStringList forms;
            // Reads up to the closing translation tag. Plain text becomes one form, and each
            // numerusform child becomes its own form. readElementText leaves the reader on the
            // child's end tag, so the loop goes on to the next sibling.
            while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != QLatin1String("translation")) {
                if (xml.isCharacters() && !xml.isWhitespace())
                    forms.append(xml.text().toString());
                else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    forms.append(xml.readElementText());
            }
            if (!type.isEmpty())
                problems.push_back({context, source, "marked " + type});
            // An empty numerusform gives an empty string, which equals QString(), so a partly
            // filled plural is also caught.
            if (forms.isEmpty() || forms.contains(QString()))
                problems.push_back({context, source, "not translated"});
            // Every plural form must carry the same placeholders as the source, %n included.
            for (const QString &form : forms) {
                if (placeholders(form) != placeholders(source))
                    problems.push_back({context, source, "placeholders differ in: " + form});
            }
        }
    }
    // Parse errors end the loop early, so they are reported here rather than lost.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return problems;
}

// The (context, source text) pairs of a .ts file.
std::set<std::pair<QString, QString>> messageKeys(const QString &path)
{
    // The set drops duplicates. The same source under two contexts gives two keys.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::set<std::pair<QString, QString>> keys;
    QString context;
    while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
        if (xml.isStartElement() && xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.isStartElement() && xml.name() == QLatin1String("source"))
            keys.emplace(context, xml.readElementText());
    }
    return keys;
}

TEST(Translations, Files_HoldEveryTextTheCodeMarks)
{
    // Searches PATH first, then one fixed Qt folder; the test is skipped if neither has lupdate.
    QString lupdate = QStandardPaths::findExecutable("lupdate");
    if (lupdate.isEmpty())
        lupdate = QStandardPaths::findExecutable("lupdate", {"/usr/lib/qt5/bin"});
    if (lupdate.isEmpty())
        GTEST_SKIP() << "lupdate not installed";
    QTemporaryDir scratch;
    const QString extracted = scratch.filePath("current.ts");
    QProcess process;
    process.setWorkingDirectory(KORVANE_SOURCE_DIR);
    // -no-obsolete and "-locations none" keep the extracted file to the texts currently in the
    // code, read from "source" under the working directory.
    process.start(lupdate, {"-silent", "-recursive", "-extensions", "cpp,h,ui", "-no-obsolete", "-locations", "none",
                            "source", "-ts", extracted});
    // Allows lupdate up to 120000 ms, that is two minutes.
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    // A difference means: run scripts/update-translations and translate what it adds.
    const auto current = messageKeys(extracted);
    const auto stored = messageKeys(QDir(translationsFolder()).filePath("de.ts"));
    // Both directions are checked: texts missing from de.ts, and texts de.ts still holds that the
    // code no longer marks.
    for (const auto &[context, source] : current) {
        if (!stored.count({context, source}))
            ADD_FAILURE() << "not in the translations: " << context.toStdString() << ", \"" << source.toStdString() << "\"";
    }
    for (const auto &[context, source] : stored) {
        if (!current.count({context, source}))
            ADD_FAILURE() << "no longer in the code: " << context.toStdString() << ", \"" << source.toStdString() << "\"";
    }
}

TEST(Translations, EveryMessageOfEveryLanguage_Finished)
{
    const QStringList files = QDir(translationsFolder()).entryList({"*.ts"}, QDir::Files);
    // Pins exactly these three catalogues, so adding or removing one stops the test here.
    ASSERT_EQ(files, QStringList({"de.ts", "ru.ts", "zh_CN.ts"}));
    for (const QString &name : files) {
        int messages = 0;
        for (const Problem &problem : unfinishedMessages(QDir(translationsFolder()).filePath(name), &messages)) {
            ADD_FAILURE() << name.toStdString() << ", " << problem.context.toStdString() << ", \""
                          << problem.source.toStdString() << "\": " << problem.what.toStdString();
        }
        // A file that parses to no messages would otherwise pass with no problems.
        EXPECT_GT(messages, 0) << name.toStdString();
    }
}

TEST(Translations, SupportedLanguages_EnglishFirstThenTheCatalogues)
{
    EXPECT_EQ(translations::getSupportedLanguageCodeNames(), QStringList({"en", "de", "ru", "zh"}));
    EXPECT_EQ(translations::getPrettyLanguageName("de"), "Deutsch");
    EXPECT_EQ(translations::getPrettyLanguageName("ru"), QString::fromUtf8("Русский"));
    EXPECT_EQ(translations::getPrettyLanguageName("xx"), "xx");
}

TEST(Translations, CreateSupportedTranslator_UnknownOrEmptyName_Null)
{
    // Codes are matched exactly: "DE" differs in case, and "zh_CN" is a file name, not a code.
    for (const char *name : {"", "fr", "DE", "zh_CN"})
        EXPECT_EQ(translations::createSupportedTranslator(name), nullptr) << name;
}

TEST(Translations, CreateSupportedTranslator_English_EmptyTranslator)
{
    const std::unique_ptr<QTranslator> english = translations::createSupportedTranslator("en");
    ASSERT_NE(english, nullptr);
    // English uses the source texts, so its translator has nothing loaded.
    EXPECT_TRUE(english->isEmpty());
}

TEST(Translations, CreateSupportedTranslator_EachCatalogue_TranslatesTheMenu)
{
    // Each row pairs a language code with its expected translation of "File" in the MainMenu
    // context.
    const struct
    {
        const char *code;
        const char *file;
    } expected[] = {{"de", "Datei"}, {"ru", "Файл"}, {"zh", "文件"}};
    for (const auto &language : expected) {
        const std::unique_ptr<QTranslator> translator = translations::createSupportedTranslator(language.code);
        ASSERT_NE(translator, nullptr) << language.code;
        EXPECT_EQ(translator->translate("MainMenu", "File"), QString::fromUtf8(language.file)) << language.code;
    }
}

} // namespace
