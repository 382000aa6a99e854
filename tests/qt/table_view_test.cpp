// A QTableView over a TWexData, used as a person uses it: the cells it shows (found through the
// view, cell by cell), a header click that sorts, an edit typed into a cell, pages scrolled
// through, and a screenshot left in tests/artefacts as table_view_<platform>.png. CTest runs it
// on the offscreen platform and again under Xvfb.
#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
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


// A person pages down through many rows and drags the scroll bar to the end: each page the
// view paints reads its rows' own cells once, and the dataset stays on the row the application
// put it on.
TEST(TableViewScrolling, EachPageAPersonScrollsToShowsItsRows) {
  App();
  std::vector<TPerson> rows;
  for (int i = 0; i < 5000; ++i) rows.push_back({"P" + std::to_string(i), i % 90, i % 2 == 0});
  TPeople people(std::move(rows));
  people.Data->Open();
  people.Data->SetRecNo(3);
  TDataSetModel model;
  model.SetDataSet(people.Data);
  QTableView view;
  view.setModel(&model);
  view.resize(420, 300);
  view.show();
  view.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  view.setCurrentIndex(model.index(0, 0));

  auto checkPage = [&] {
    view.grab();  // paints the rows in view, as the screen would
    const int top = view.indexAt(QPoint(1, 1)).row();
    const int bottom = view.indexAt(QPoint(1, view.viewport()->height() - 2)).row();
    EXPECT_GE(top, 0);
    EXPECT_GT(bottom, top);
    for (int row = top; row <= bottom; ++row) {
      EXPECT_EQ(people.CellFetches[std::make_pair(row, String("Name"))], 1) << row;
      EXPECT_EQ(model.index(row, 0).data().toString().toStdString(), "P" + std::to_string(row));
    }
    EXPECT_EQ(people.Data->GetRecNo(), 3);
    return bottom;
  };
  int shownBottom = checkPage();
  for (int press = 0; press < 5; ++press) {
    QTest::keyClick(&view, Qt::Key_PageDown);
    const int bottom = checkPage();
    EXPECT_GT(bottom, shownBottom);
    shownBottom = bottom;
  }
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
  EXPECT_EQ(checkPage(), 4999);
}

}  // namespace
}  // namespace qttest
