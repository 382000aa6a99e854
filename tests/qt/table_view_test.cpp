// A QTableView over a TWexData, used as a person uses it: the cells it shows (found through the
// view, cell by cell), a header click that sorts, an edit typed into a cell, and a screenshot
// left in tests/artefacts as table_view_<platform>.png. CTest runs it on the offscreen platform
// and again under Xvfb.
#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "qt/data_set_model.h"
#include "qt_fixture.h"

namespace qttest {
namespace {

using namespace rtl;
using wexqt::TDataSetModel;

class TableView : public ::testing::Test {
 protected:
  void SetUp() override {
    People.Data->Open();
    Model.SetDataSet(People.Data);
    View.setModel(&Model);
    View.setSortingEnabled(true);
    View.sortByColumn(-1, Qt::AscendingOrder);  // no sort until a header is clicked
    View.resize(420, 200);
    View.show();
    View.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&View));
  }

  // The texts the view shows: for each row, the text of the cell under each column's middle.
  std::vector<std::vector<String>> Shown() {
    QCoreApplication::processEvents();
    std::vector<std::vector<String>> rows;
    for (int row = 0; row < Model.rowCount(); ++row) {
      std::vector<String>& cells = rows.emplace_back();
      for (int column = 0; column < Model.columnCount(); ++column) {
        const QRect cell = View.visualRect(Model.index(row, column));
        const QModelIndex at = View.indexAt(cell.center());
        EXPECT_EQ(at.row(), row);
        cells.push_back(at.data().toString().toStdString());
      }
    }
    return rows;
  }

  void ClickHeader(int Section) {
    QHeaderView* header = View.horizontalHeader();
    const QPoint middle(header->sectionViewportPosition(Section) + header->sectionSize(Section) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
  }

  QApplication& Application = App();  // before any widget
  TPeople People{{{"Ann", 31, true}, {"Bob", 25, false}, {"Cy", 47, true}}};
  TDataSetModel Model;
  QTableView View;
};

TEST_F(TableView, ShowsSortsAndEditsTheRows) {
  EXPECT_EQ(Shown(), (std::vector<std::vector<String>>{
                         {"Ann", "31", "True"}, {"Bob", "25", "False"}, {"Cy", "47", "True"}}));
  ClickHeader(1);
  EXPECT_EQ(People.Data->GetIndexFieldNames(), "Age");
  EXPECT_EQ(Shown()[0][0], "Bob");
  ClickHeader(1);
  EXPECT_EQ(People.Data->GetIndexFieldNames(), "Age DESC");
  EXPECT_EQ(Shown()[0][0], "Cy");

  // A person types a new name into the first cell and presses Enter.
  const QModelIndex first = Model.index(0, 0);
  View.setCurrentIndex(first);
  View.edit(first);
  auto* editor = View.viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, "Cyrus");
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the delegate hands the text over from the event loop
  EXPECT_EQ(People.Rows[2].Name, "Cyrus");
  EXPECT_EQ(Shown()[0][0], "Cyrus");
}

TEST_F(TableView, LeavesAScreenshotWithTheCellsPainted) {
  Shown();
  const QImage shot = View.grab().toImage();
  const QString folder = QCoreApplication::applicationDirPath() + "/artefacts";
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString file = folder + "/table_view_" + QGuiApplication::platformName() + ".png";
  ASSERT_TRUE(shot.save(file));

  // Ink where a cell has text, none in the cells past the last column's text.
  auto inked = [&](const QRect& Area) {
    int dark = 0;
    const QRect area = Area.translated(View.viewport()->mapTo(&View, QPoint(0, 0)));
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) dark += qGray(shot.pixel(x, y)) < 128;
    }
    return dark;
  };
  for (int row = 0; row < Model.rowCount(); ++row) {
    EXPECT_GT(inked(View.visualRect(Model.index(row, 0)).adjusted(2, 2, -2, -2)), 10) << row;
  }
  const QRect last = View.visualRect(Model.index(2, 0));
  const QRect below(last.left(), last.bottom() + 4, last.width(), 12);
  ASSERT_LT(below.bottom(), View.viewport()->height());
  EXPECT_EQ(inked(below), 0);
}

}  // namespace
}  // namespace qttest
