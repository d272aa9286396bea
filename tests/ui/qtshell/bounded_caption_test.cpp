#include <gtest/gtest.h>

#include <QLabel>
#include <QString>
#include <QWidget>

#include "qtshell/form_controls.h"

namespace {

// What decides one side of a bounded caption: the form's size, the text's, or the bound.
enum class Side { Form, Text, Bound };

int Expected(Side side, int form, int text, int bound) {
  switch (side) {
    case Side::Form:
      return form;
    case Side::Text:
      return text;
    case Side::Bound:
      break;
  }
  return bound;
}

// Whether a text of `text` pixels makes `side` decide, as a case assumes.
bool Assumed(Side side, int form, int text, int bound) {
  switch (side) {
    case Side::Form:
      return text <= form || bound < form;
    case Side::Text:
      return text > form && text <= bound;
    case Side::Bound:
      break;
  }
  return text > bound && bound >= form;
}

TEST(BoundedCaption, TakesAtLeastTheFormsSizeGrowsToItsTextAndStopsAtItsBound) {
  const QString wide = QString(40, QLatin1Char('W'));
  const QString tall = QStringLiteral("a\nb\nc\nd\ne\nf\ng\nh");
  struct Case {
    QString text;
    QSize largest;
    Side width;
    Side height;
  };
  const Case cases[] = {
      {QStringLiteral("a"), QSize(2000, 2000), Side::Form, Side::Form},
      {wide, QSize(2000, 2000), Side::Text, Side::Form},
      {wide, QSize(120, 2000), Side::Bound, Side::Form},
      {tall, QSize(2000, 2000), Side::Form, Side::Text},
      {tall, QSize(2000, 30), Side::Form, Side::Bound},
      // A bound below the form's size keeps the form's size.
      {wide, QSize(10, 10), Side::Form, Side::Form},
  };
  constexpr int kFormWidth = 100;
  constexpr int kFormHeight = 20;
  QWidget parent;
  for (const Case& c : cases) {
    QLabel* caption =
        MakeCaption(&parent, "Caption", c.text, 7, 9, kFormWidth, kFormHeight, c.largest);
    const QSize text = caption->sizeHint();
    // The cases only say something where the text is as large as they assume.
    ASSERT_TRUE(Assumed(c.width, kFormWidth, text.width(), c.largest.width()))
        << c.text.toStdString() << " " << text.width();
    ASSERT_TRUE(Assumed(c.height, kFormHeight, text.height(), c.largest.height()))
        << c.text.toStdString() << " " << text.height();

    EXPECT_EQ(caption->pos(), QPoint(7, 9));
    EXPECT_EQ(caption->width(), Expected(c.width, kFormWidth, text.width(), c.largest.width()))
        << c.text.toStdString();
    EXPECT_EQ(caption->height(), Expected(c.height, kFormHeight, text.height(), c.largest.height()))
        << c.text.toStdString();
    delete caption;
  }
}

}  // namespace
