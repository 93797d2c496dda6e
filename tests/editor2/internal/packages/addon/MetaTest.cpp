/*
 * Checks pkg::addon::readMeta against JSON meta documents built from small string helpers.
 * document, head and asset assemble the JSON text, and describe flattens the resulting Meta into
 * one line that can be compared, with hashText printing each hash through hashToString. The
 * parameterised suite parses each ReadCase and passes it to readMeta, starting from a Meta and
 * ErrorInfo pre-filled with stale values. It then compares the return value, error code, message
 * and, when one is given, the record. A last test reads two documents into one Meta to show that
 * the second read replaces the first.
 */
#include <packages/addon/Meta.h>

#include <packages/HashText.h>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using pkg::addon::ErrorInfo;
using pkg::addon::Meta;

// Every hash sum the helpers write uses this text, so a read record shows it back as ReadHash.
constexpr const char *Hash = "0000000100000002000000030000000400000005000000060000000700000008";
// The one GUID written into every asset the asset helper builds, and into the file of
// FileWithGuid.
constexpr const char *Guid = "5c0000000000000000000000000000000000a070";

// A meta document: the head with the given version, then `rest` (members after "version").
QByteArray document(const QByteArray &rest, const QByteArray &version = "1")
{
    // With an empty rest only the version member is written, e.g. {"version": 1}; otherwise a
    // comma and rest follow it.
    return "{\"version\": " + version + (rest.isEmpty() ? QByteArray() : ", " + rest) + "}";
}

// The three members every successful case needs: store_id, addon_name and an empty tabs list;
// `more` adds further members such as "assets" or "files" after a comma.
QByteArray head(const QByteArray &more = {})
{
    const QByteArray common = "\"store_id\": \"pack\", \"addon_name\": \"Pack\", \"tabs\": []";
    return more.isEmpty() ? common : common + ", " + more;
}

// One asset object with path, guid, size 7 and both hash sums; `skip` names members to leave out
// as a comma list, e.g. "guid,size" drops those two.
QByteArray asset(const char *path, const QByteArray &skip = {})
{
    QByteArray text = "{";
    const QList<QPair<QByteArray, QByteArray>> members = {{"path", '"' + QByteArray(path) + '"'},
                                                          {"guid", '"' + QByteArray(Guid) + '"'},
                                                          {"size", "7"},
                                                          {"hashsum_file", '"' + QByteArray(Hash) + '"'},
                                                          {"hashsum_meta", '"' + QByteArray(Hash) + '"'}};
    // The separator is left off before the first member written, found by text still holding only
    // the opening brace; an empty skip matches no member name, so all five are written.
    for (const auto &member : members) {
        if (!skip.split(',').contains(member.first))
            text += (text.size() > 1 ? ", \"" : "\"") + member.first + "\": " + member.second;
    }
    return text + "}";
}

QString hashText(const pkg::HashWords &words)
{
    // Prints hash words through hashToString so that expected values can be compared as text.
    return QString::fromLatin1(pkg::hashToString(words).get());
}

// The record in one line: version, ids, tabs with their fields, entries with path, GUID, size
// and both hash sums.
QString describe(const Meta &meta)
{
    // Version, store id and addon name always come first; a record never read stays at version 0,
    // so the Meta of the test, with store id "before" and nothing else, reads "0 before " with the
    // trailing blank left by the empty addon name.
    QStringList parts{QString::number(meta.version), QString::fromUtf8(meta.store_id.get()),
                      QString::fromUtf8(meta.addon_name.get())};
    // Each tab reads as title{title=text,...}, so a tab with no fields gives e.g. "Empty{}".
    for (const Meta::TabInfo &tab : meta.tabs) {
        QStringList fields;
        for (const Meta::FieldInfo &field : tab.fields)
            fields << QString::fromUtf8(field.title.get()) + "=" + QString::fromUtf8(field.text.get());
        parts << QString::fromUtf8(tab.title.get()) + "{" + fields.join(",") + "}";
    }
    for (const Meta::EntryInfo &entry : meta.entries) {
        // Each entry reads path|asset or file|size|flags|file hash|meta hash.
        parts << QString::fromUtf8(entry.path.get()) + "|" + (entry.isAsset() ? "asset" : "file") + "|"
                + QString::number(entry.size) + "|" + QString::number(entry.flags) + "|" + hashText(entry.hashsum_file)
                + "|" + hashText(entry.hashsum_meta);
    }
    return parts.join(' ');
}

// One document with the outcome readMeta must report for it.
struct ReadCase
{
    const char *name;
    QByteArray json;
    // 0 means success, which the test requires to match readMeta returning true.
    int code;
    const char *message;
    // The record after the read; "" when a failed read leaves it unchecked.
    QString record;
};

// Lets gtest name a failing case by its name instead of dumping its bytes.
void PrintTo(const ReadCase &c, std::ostream *out)
{
    *out << c.name;
}

class ReadMetaTest : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadMetaTest, ReadMeta_Document_CodeMessageAndRecord)
{
    const ReadCase &c = GetParam();
    // Left null when the case has no JSON, which readMeta must report as code 1.
    Korvane::Ptr<Korvane::Json> json;
    if (!c.json.isEmpty()) {
        json = Korvane::Json::create();
        ASSERT_TRUE(json->parse(c.json.constData())) << c.json.constData();
    }
    Meta meta;
    // Stale values show what readMeta writes: cases failing with codes 1 to 3 still expect store
    // id "before", so those failures leave meta untouched, and successful cases expect code 0 and
    // "", so error is reset on success too.
    meta.store_id = "before";
    ErrorInfo error;
    error.code = 99;
    error.message = "stale";

    EXPECT_EQ(pkg::addon::readMeta(error, json, meta), c.code == 0);
    EXPECT_EQ(error.code, c.code);
    EXPECT_STREQ(error.message.get(), c.message);
    // An empty record skips the check for cases whose partial result is not pinned down.
    if (!c.record.isEmpty()) {
        EXPECT_EQ(describe(meta), c.record);
    }
}

// The meta hash every file entry in these cases reads back with, including FileWithGuid, whose
// document gives one.
const QString ZeroHash = QString(64, '0');
const QString ReadHash = QString::fromLatin1(Hash);
// The words 1 to 7 and 10, as hashToString writes them.
const QString Hash1To7And10 = "000000010000000200000003000000040000000500000006000000070000000a";

// Codes seen here: 1 empty document, 2 missing field, 3 unsupported version, 4 bad hash text, 5
// store id with "..", a path leaving its folder or a backslash. AssetsFirstThenFiles shows assets
// listed before files whatever their order in the document; the two HashWords cases show upper-
// and lower-case hex read alike and printed lower-case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadMetaTest,
    ::testing::Values(
        ReadCase{"NoDocument", {}, 1, "meta data must not be empty.", "0 before "},
        ReadCase{"NoVersion", "{\"store_id\": \"pack\"}", 2, "can't read meta field `version`.", "0 before "},
        ReadCase{"VersionTwo", document(head(), "2"), 3, "wrong meta version 2.", "0 before "},
        ReadCase{"NoTabs", document("\"store_id\": \"pack\", \"addon_name\": \"Pack\""), 2,
                 "can't read meta field `tabs`.", ""},
        ReadCase{"NoAddonName", document("\"store_id\": \"pack\", \"tabs\": []"), 2,
                 "can't read meta field `addon_name`.", ""},
        ReadCase{"EmptyTabsNoLists", document(head()), 0, "", "1 pack Pack"},
        ReadCase{"EmptyIdAndName", document("\"store_id\": \"\", \"addon_name\": \"\", \"tabs\": []"), 0, "", "1  "},
        ReadCase{"TabWithoutFields",
                 document("\"store_id\": \"p\", \"addon_name\": \"P\", \"tabs\": [{\"title\": \"T\"}]"),
                 2, "can't read meta field `fields`.", ""},
        ReadCase{"FieldWithoutText",
                 document("\"store_id\": \"p\", \"addon_name\": \"P\", \"tabs\": [{\"title\": \"T\", \"fields\": "
                          "[{\"title\": \"About\"}]}]"),
                 2, "can't read meta field `text`.", ""},
        ReadCase{"TabsAndFields",
                 document("\"store_id\": \"p\", \"addon_name\": \"P\", \"tabs\": [{\"title\": \"Description\", "
                          "\"fields\": [{\"title\": \"About\", \"text\": \"Pines\"}, {\"title\": \"Author\", "
                          "\"text\": \"Us\"}]}, {\"title\": \"Empty\", \"fields\": []}]"),
                 0, "", "1 p P Description{About=Pines,Author=Us} Empty{}"},
        ReadCase{"AssetWithoutHashsumMeta", document(head("\"assets\": [" + asset("a.png", "hashsum_meta") + "]")), 2,
                 "can't read meta field `hashsum_meta`.", ""},
        ReadCase{"AssetWithoutGuidAndSize", document(head("\"assets\": [" + asset("a.png", "guid,size") + "]")), 2,
                 "can't read meta field `guid`.", ""},
        ReadCase{"FileWithGuid",
                 document(head("\"files\": [{\"path\": \"/x.txt\", \"guid\": \"" + QByteArray(Guid)
                               + "\", \"hashsum_meta\": \"" + Hash + "\", \"size\": 3, \"hashsum_file\": \"" + Hash
                               + "\"}]")),
                 0, "", "1 pack Pack /x.txt|file|3|0|" + ReadHash + "|" + ZeroHash},
        ReadCase{"AssetsFirstThenFiles",
                 document(head("\"files\": [{\"path\": \"f.txt\", \"size\": 1, \"hashsum_file\": \"" + QByteArray(Hash)
                               + "\"}], \"assets\": [" + asset("a.png") + ", " + asset("b.png") + "]")),
                 0, "",
                 "1 pack Pack a.png|asset|7|0|" + ReadHash + "|" + ReadHash + " b.png|asset|7|0|" + ReadHash + "|"
                     + ReadHash + " f.txt|file|1|0|" + ReadHash + "|" + ZeroHash},
        ReadCase{"HashWordsLowerCase",
                 document(head("\"files\": [{\"path\": \"f\", \"size\": 1, \"hashsum_file\": "
                               "\"000000010000000200000003000000040000000500000006000000070000000a\"}]")),
                 0, "", "1 pack Pack f|file|1|0|" + Hash1To7And10 + "|" + ZeroHash},
        ReadCase{"HashWordsUpperCase",
                 document(head("\"files\": [{\"path\": \"f\", \"size\": 1, \"hashsum_file\": "
                               "\"000000010000000200000003000000040000000500000006000000070000000A\"}]")),
                 0, "", "1 pack Pack f|file|1|0|" + Hash1To7And10 + "|" + ZeroHash},
        ReadCase{"FileHashNotHex",
                 document(head("\"files\": [{\"path\": \"f\", \"size\": 1, \"hashsum_file\": \"" + QByteArray(56, '0')
                               + "zzzzzzzz\"}]")),
                 4, "wrong hash sum `hashsum_file`.", ""},
        ReadCase{"AssetMetaHashEmpty",
                 document(head("\"assets\": [{\"path\": \"a\", \"guid\": \"" + QByteArray(Guid)
                               + "\", \"size\": 1, \"hashsum_file\": \"" + Hash + "\", \"hashsum_meta\": \"\"}]")),
                 4, "wrong hash sum `hashsum_meta`.", ""},
        ReadCase{"StoreIdLeavesFolder",
                 document("\"store_id\": \"../levels/city.world\", \"addon_name\": \"\", \"tabs\": []"),
                 5, "wrong store id `../levels/city.world`.", ""},
        ReadCase{"StoreIdDotDot", document("\"store_id\": \"..\", \"addon_name\": \"\", \"tabs\": []"), 5,
                 "wrong store id `..`.", ""},
        ReadCase{"StoreIdBackslash", document("\"store_id\": \"a\\\\b\", \"addon_name\": \"\", \"tabs\": []"), 5,
                 "wrong store id `a\\b`.", ""}),
    [](const ::testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

// The first document yields one asset entry and the second none, so an empty record proves
// readMeta clears entries rather than appending to them.
TEST(ReadMetaTest, ReadMeta_SecondRead_ReplacesTheFirstRecord)
{
    const Korvane::Ptr<Korvane::Json> first = Korvane::Json::create();
    ASSERT_TRUE(first->parse(document(head("\"assets\": [" + asset("a.png") + "]")).constData()));
    const Korvane::Ptr<Korvane::Json> second = Korvane::Json::create();
    const QByteArray other = document("\"store_id\": \"other\", \"addon_name\": \"Other\", \"tabs\": []");
    ASSERT_TRUE(second->parse(other.constData()));
    Meta meta;
    ErrorInfo error;
    ASSERT_TRUE(pkg::addon::readMeta(error, first, meta));
    ASSERT_TRUE(pkg::addon::readMeta(error, second, meta));
    EXPECT_EQ(describe(meta), "1 other Other");
}

} // namespace
