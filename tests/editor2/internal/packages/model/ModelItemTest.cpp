/*
 * Tests the rows of the package tree, DirModelItem and the asset row classes, on the answers they
 * give for each data role and on their flags. Labels add a size in bytes, kilobytes or megabytes
 * and an optional note; colours and the check state depend on the row class and its flags. Changes
 * go through core::TreeModel::setData, which must return whether something changed and send
 * dataChanged with the roles that moved. The icon provider receives the row's model index and is
 * asked again only while it answers a null icon.
 */
#include <packages/model/ModelItem.h>

#include <editor_core/models/TreeModel.h>

#include <QColor>
#include <QPixmap>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

using Korvane::KGUID;

// One GUID shared by the asset rows, so the GuidRole answers can be compared.
const KGUID Guid = KGUID::fromString("5c0000000000000000000000000000000000a020");
// The dependency colour; a dependency shows it even on a warning row.
const QColor Green(QStringLiteral("#93D73B"));
// The colour of a defective row, which wins over the dependency flag.
const QColor Red(255, 124, 124, 255);
const QColor Yellow(232, 219, 76, 255);

// Icon provider that always answers a null icon, for rows whose icon is not tested.
pkg::IconProvider noIcon()
{
    return [](const QModelIndex &) { return QIcon(); };
}

// Wraps a size as qulonglong, since the test compares the variant's type as well as its value.
QVariant ulonglong(qulonglong value)
{
    return QVariant::fromValue(value);
}

TEST(ModelItemTest, EachRowClass_AnswersEveryRole)
{
    const QVariant none;
    const QVariant guid = QVariant::fromValue(Guid);
    struct Case
    {
        const char *name;
        std::function<pkg::ModelItem *()> make;
        // role -> answer; the roles of the table's columns.
        std::map<int, QVariant> roles;
        // Expected flags as an int; the always-included, not-checkable and defective rows answer
        // 33 where the checkable rows answer 49.
        int flags;
    };
    const int Label = Qt::DisplayRole, Colour = Qt::ForegroundRole, Check = Qt::CheckStateRole;
    const std::vector<Case> cases = {
        {"folder", [] { return new pkg::DirModelItem("/p/folder", noIcon()); },
         {{Label, "folder"}, {Colour, none}, {Check, 2}, {pkg::GuidRole, none}, {pkg::DependencyRole, false},
          {pkg::PathRole, "/p/folder"}, {pkg::SizeRole, none}, {pkg::StateRole, 2}, {pkg::CheckableRole, none},
          {pkg::KindRole, 1}},
         49},
        {"asset", [] { return new pkg::AssetModelItem("/p/a.mat", noIcon(), Guid, 1536, false); },
         {{Label, "a.mat [1.5KB]"}, {Colour, none}, {Check, 2}, {pkg::GuidRole, guid}, {pkg::DependencyRole, false},
          {pkg::PathRole, "/p/a.mat"}, {pkg::SizeRole, ulonglong(1536)}, {pkg::StateRole, 2},
          {pkg::CheckableRole, none}, {pkg::KindRole, 0}, {Qt::UserRole + 8, none}},
         49},
        {"plain file as dependency", [] { return new pkg::AssetModelItem("/p/r.txt", noIcon(), KGUID(), 3, true); },
         {{Label, "r.txt [3B]"}, {Colour, Green}, {pkg::GuidRole, QVariant::fromValue(KGUID())},
          {pkg::DependencyRole, true}, {pkg::SizeRole, ulonglong(3)}},
         49},
        {"always included",
         [] {
             auto *item = new pkg::AssetModelItem("/p/a.mat", noIcon(), Guid, 1, false);
             item->setAlwaysIncluded(true);
             return item;
         },
         {{Check, none}, {pkg::StateRole, 2}},
         33},
        {"unchecked by the value 1",
         [] {
             // PartiallyChecked counts as unchecked: both the check role and StateRole then answer
             // 0.
             auto *item = new pkg::AssetModelItem("/p/a.mat", noIcon(), Guid, 1, false);
             EXPECT_TRUE(item->setData(0, int(Qt::PartiallyChecked), Qt::CheckStateRole));
             return item;
         },
         {{Check, 0}, {pkg::StateRole, 0}},
         49},
        {"not checkable",
         [] {
             auto *item = new pkg::AssetModelItem("/p/a.mat", noIcon(), Guid, 1, false);
             item->setCheckable(false);
             return item;
         },
         {{Check, none}, {pkg::StateRole, 2}},
         33},
        {"defective dependency", [] { return new pkg::DefectiveAssetModelItem("/p/b.mat", noIcon(), Guid, true); },
         {{Label, "b.mat [0B]"}, {Colour, Red}, {Check, none}, {pkg::GuidRole, guid}, {pkg::DependencyRole, true},
          {pkg::SizeRole, none}, {pkg::StateRole, 2}, {pkg::KindRole, 0}},
         33},
        {"warning", [] { return new pkg::WarningAssetModelItem("/p/c.mat", noIcon(), Guid, 2097152, false); },
         {{Label, "c.mat [2MB]"}, {Colour, Yellow}, {Check, 2}, {pkg::SizeRole, ulonglong(2097152)}}, 49},
        {"warning dependency", [] { return new pkg::WarningAssetModelItem("/p/c.mat", noIcon(), Guid, 0, true); },
         {{Colour, Green}}, 49},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<pkg::ModelItem> item(c.make());
        for (const auto &role : c.roles) {
            // Roles are asked at column 3 and flags at column 0.
            const QVariant answer = item->data(3, role.first);
            EXPECT_EQ(answer, role.second) << "role " << role.first;
            // Comparing the types catches an answer equal in value but of another type, such as an
            // int where a qulonglong is expected.
            EXPECT_EQ(answer.userType(), role.second.userType()) << "role " << role.first;
        }
        EXPECT_EQ(int(item->flags(0)), c.flags);
    }
}

TEST(ModelItemTest, SetData_ChangesAndNotificationsPerRole)
{
    core::TreeModel model;
    auto *plain = new pkg::AssetModelItem("/p/a.mat", noIcon(), Guid, 10, false);
    auto *always = new pkg::AssetModelItem("/p/b.mat", noIcon(), Guid, 10, false);
    always->setAlwaysIncluded(true);
    auto *defective = new pkg::DefectiveAssetModelItem("/p/c.mat", noIcon(), Guid, false);
    model.rootItem()->pushBack(plain);
    model.rootItem()->pushBack(always);
    model.rootItem()->pushBack(defective);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QIcon icon(QPixmap(4, 4));

    struct Step
    {
        const char *name;
        pkg::ModelItem *item;
        QVariant value;
        int role;
        bool result;
        // The roles of the notification the row itself sends, first of all.
        QVector<int> notified;
    };
    // Steps share their rows, so each one starts from the state left by the steps before it: "same
    // state" fails because "uncheck" already set 0.
    const std::vector<Step> steps = {
        {"uncheck", plain, 0, Qt::CheckStateRole, true, {}},
        {"same state", plain, 0, pkg::StateRole, false, {}},
        {"no int", plain, "x", Qt::CheckStateRole, false, {}},
        {"check through the state role", plain, 2, pkg::StateRole, true, {}},
        {"dependency", plain, true, pkg::DependencyRole, true, {Qt::ForegroundRole}},
        {"same dependency", plain, true, pkg::DependencyRole, false, {}},
        {"not checkable", plain, false, pkg::CheckableRole, true, {Qt::CheckStateRole}},
        {"icon", plain, icon, Qt::DecorationRole, true, {}},
        {"same icon", plain, icon, Qt::DecorationRole, false, {}},
        {"other role", plain, "text", Qt::DisplayRole, false, {}},
        {"always included keeps its check", always, 0, Qt::CheckStateRole, false, {}},
        {"always included keeps its check box", always, false, pkg::CheckableRole, false, {}},
        {"always included takes the dependency flag", always, true, pkg::DependencyRole, true, {Qt::ForegroundRole}},
        {"defective refuses the check", defective, 0, Qt::CheckStateRole, false, {}},
        {"defective refuses the flag", defective, true, pkg::DependencyRole, false, {}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        changed.clear();
        EXPECT_EQ(model.setData(step.item->index(), step.value, step.role), step.result);
        // Steps with no expected roles do not check whether a signal came.
        if (!step.notified.isEmpty()) {
            ASSERT_FALSE(changed.isEmpty());
            // The first dataChanged signal carries the row's index as its first argument and the
            // changed roles as its third.
            EXPECT_EQ(changed.first().at(0).value<QModelIndex>(), step.item->index());
            EXPECT_EQ(changed.first().at(2).value<QVector<int>>(), step.notified);
        }
    }
    EXPECT_EQ(plain->data(0, Qt::CheckStateRole), QVariant());
    EXPECT_EQ(int(plain->flags(0)), 33);
    EXPECT_EQ(plain->data(0, pkg::StateRole), 2);
    EXPECT_EQ(plain->data(0, Qt::DecorationRole).value<QIcon>().cacheKey(), icon.cacheKey());
    EXPECT_EQ(always->data(0, Qt::ForegroundRole), QVariant(Green));
    EXPECT_EQ(defective->data(0, pkg::StateRole), 2);
}

TEST(ModelItemTest, Icon_AskedOnceWithTheRowsIndexUnlessNull)
{
    core::TreeModel model;
    std::vector<QModelIndex> asked;
    QIcon answer;
    auto *item = new pkg::DirModelItem("/p/folder", [&](const QModelIndex &index) {
        asked.push_back(index);
        return answer;
    });
    model.rootItem()->pushBack(item);

    // While the provider answers a null icon, the row answers a null icon and asks again next
    // time.
    EXPECT_TRUE(model.data(item->index(), Qt::DecorationRole).value<QIcon>().isNull());
    answer = QIcon(QPixmap(2, 2));
    model.data(item->index(), Qt::DecorationRole);
    model.data(item->index(), Qt::DecorationRole);

    // The first, null answer and the first non-null one are asked for; the non-null icon is kept,
    // so the third request asks nothing.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], item->index());
    EXPECT_EQ(model.data(item->index(), Qt::DecorationRole).value<QIcon>().cacheKey(), answer.cacheKey());
}

TEST(ModelItemTest, SetNote_BaseNameWithTheNote)
{
    pkg::DirModelItem folder("/p/folder", noIcon());
    pkg::AssetModelItem asset("/p/a.mat", noIcon(), Guid, 1264, false);
    folder.setNote("new");
    asset.setNote("renamed to a_1.mat");
    EXPECT_EQ(folder.label(), "folder [new]");
    // The note follows the size inside the brackets; a folder has no size, so its label holds only
    // the note.
    EXPECT_EQ(asset.label(), "a.mat [1.23KB, renamed to a_1.mat]");
}

} // namespace
