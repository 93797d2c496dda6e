#pragma once

// What the table model tests share: GUIDs of the sample project, cell texts, removal notices and
// the sample project itself.

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneMetaTypes.h>

#include <testsupport/ProjectFixture.h>

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QPair>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace cleaner_models {

using Korvane::KGUID;

inline KGUID guid(const char *tail)
{
    return KGUID::fromString(("5c0000000000000000000000000000000000" + std::string(tail)).c_str());
}

inline const KGUID WoodMaterial = guid("a020"); // materials/wood.mat
inline const KGUID RockMaterial = guid("a021"); // materials/rock.mat
inline const KGUID WoodAlbedo = guid("a010");   // textures/wood_alb.png
inline const KGUID Stripes = guid("a014");      // textures/stripes.png
inline const KGUID City = guid("a050");         // levels/city.world
inline const KGUID Lost1 = guid("ee01");
inline const KGUID Lost2 = guid("ee02");

// The texts of one column, row by row.
inline QStringList column(const QAbstractItemModel &model, int col, int role = Qt::DisplayRole)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, col).data(role).toString());
    return texts;
}

// (first, last) of each rowsRemoved notice.
inline QList<QPair<int, int>> removedRows(const QSignalSpy &spy)
{
    QList<QPair<int, int>> rows;
    for (const QList<QVariant> &arguments : spy)
        rows.append({arguments.at(1).toInt(), arguments.at(2).toInt()});
    return rows;
}

// The sample project, shared by a suite's tests: the models only read its asset manager.
class TableModelsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { project_ = new testsupport::ProjectFixture(QStringLiteral("Showcase")); }
    static void TearDownTestSuite()
    {
        delete project_;
        project_ = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(project_->isValid()); }

    static inline testsupport::ProjectFixture *project_ = nullptr;
};

} // namespace cleaner_models
