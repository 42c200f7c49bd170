// The written orders' blanks as a user sees them: every label, box and button in the font the
// blank asks for, its text whole and clear of the next field; every blank within the screen's free
// area with its buttons in reach. Run at scale 1 on the tests' 800 x 800 screen and, by the test
// "app_ui_hidpi", on a 1920 x 1080 screen at scale 2.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/BlankietyRozkazow.h"
#include "comms/Radio.h"
#include "comms/RozkazyPisemne.h"
#include "engine/TSRK.h"
#include "panel/Pulpit.h"
#include "tests/comms/CichaStacjaRadia.h"

namespace lumo {
namespace {

std::string T(const QString& s) { return s.toStdString(); }

// A text a control draws: where its ink lies (in the parent's units, its advance wide) and the room
// its own box leaves it.
struct TNapis {
  QString Tekst;
  QRect Atrament;
  QRect Miejsce;
};

// The text of a label, a check box, a radio button or a push button as the style lays it out; none
// for a picture or an empty label.
std::optional<TNapis> Napis(const QWidget* w) {
  TNapis n;
  Qt::Alignment wyrownanie = Qt::AlignLeft | Qt::AlignVCenter;
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    n.Tekst = l->text();
    n.Miejsce = l->contentsRect();
    wyrownanie = l->alignment();
  } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
    n.Tekst = b->text();
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    if (qobject_cast<const QPushButton*>(w)) {
      n.Miejsce = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
      wyrownanie = Qt::AlignCenter;
    } else {
      const bool radio = qobject_cast<const QRadioButton*>(w) != nullptr;
      n.Miejsce = b->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &o, b);
    }
  }
  if (n.Tekst.isEmpty()) return std::nullopt;
  const QFontMetrics fm(w->font());
  const int szer = fm.horizontalAdvance(n.Tekst);
  int x = n.Miejsce.left();
  if (wyrownanie & Qt::AlignHCenter) x = n.Miejsce.left() + (n.Miejsce.width() - szer) / 2;
  const int linia = n.Miejsce.top() + (n.Miejsce.height() - fm.height()) / 2 + fm.ascent();
  const QRect atrament = fm.tightBoundingRect(n.Tekst);
  n.Atrament = QRect(x, linia + atrament.top(), szer, atrament.height()).translated(w->pos());
  n.Miejsce.translate(w->pos());
  return n;
}

// What is wrong with the texts of `okno`'s controls, one line each: texts drawn in another family
// than the one asked for (a stand-in the font system chose), a text cut short by its own box,
// running under another control or past the window's edge. Empty when every text stands whole and
// clear in its own font.
std::vector<std::string> NapisyPodPolami(const QWidget& okno) {
  std::vector<std::string> bledy;
  std::map<std::pair<QString, QString>, int> rodziny;  // asked for, got: how many texts
  std::vector<const QWidget*> kontrolki;
  for (const QWidget* w : okno.findChildren<QWidget*>())
    if (w->isVisibleTo(&okno)) kontrolki.push_back(w);
  for (const QWidget* w : kontrolki) {
    const auto n = Napis(w);
    if (!n) continue;
    const std::string co = "\"" + T(n->Tekst) + "\"";
    const QString zadana = w->font().families().value(0, w->font().family());
    const QString dostana = QFontInfo(w->font()).family();
    if (dostana != zadana) ++rodziny[{zadana, dostana}];
    if (n->Atrament.width() > n->Miejsce.width())
      bledy.push_back(co + " needs " + std::to_string(n->Atrament.width()) + " px, its box gives it " +
                      std::to_string(n->Miejsce.width()));
    const QWidget* rodzic = w->parentWidget();
    if (n->Atrament.right() >= rodzic->width())
      bledy.push_back(co + " runs " + std::to_string(n->Atrament.right() + 1 - rodzic->width()) +
                      " px past the edge");
    for (const QWidget* inna : kontrolki) {
      if (inna == w || inna->parentWidget() != rodzic) continue;
      // Another label is only its ink: labels stacked in a column heading share their boxes' edges;
      // the strip's picture lies apart.
      const bool etykieta = qobject_cast<const QLabel*>(inna) != nullptr;
      const auto n2 = etykieta ? Napis(inna) : std::nullopt;
      if (etykieta && !n2) continue;
      const QRect cialo = n2 ? n2->Atrament : inna->geometry();
      const QRect wspolne = n->Atrament & cialo;
      if (!wspolne.isEmpty() && cialo.left() > n->Atrament.left())
        bledy.push_back(co + " runs " + std::to_string(wspolne.width()) + " px under " +
                        (n2 ? "\"" + T(n2->Tekst) + "\"" : std::string(inna->metaObject()->className())) +
                        " at x = " + std::to_string(cialo.left()));
    }
  }
  for (const auto& [para, ile] : rodziny)
    bledy.insert(bledy.begin(), std::to_string(ile) + " texts are drawn in " + T(para.second) + ", a stand-in for " +
                                    T(para.first) + ", which this machine lacks (scripts/deps.sh installs it)");
  return bledy;
}

std::string Lista(const std::vector<std::string>& bledy) {
  std::string s;
  for (const std::string& b : bledy) s += "\n  " + b;
  return s;
}

// The blanks filled in as for a typical order, their restrictions sections open so that the
// section's headings are measured too; and the archive's list.
struct TBlankiety {
  std::array<int32_t, 6> numery{};
  TSRK srk;
  TPulpit pulpit;
  testy::TCichaStacjaRadia st;
  TRadio radio{srk, pulpit, st};
  TRozkazyPisemne model{srk, radio, numery, [] { return std::string("Wiśniewski"); }};
  TForm4 o;
  TForm5 s;
  TForm6 n;
  TForm8 archiwum{model};
  TBlankiety() {
    TNaglowekRozkazu h{"Rozkaz pisemny „S” nr 101", "dla pociągu nr 24502", "Davorov Evuzadove, TF, godz. 10:15",
                       "dyżurny Wiśniewski", 4501, false};
    for (TBlankietRozkazu* b : std::initializer_list<TBlankietRozkazu*>{&o, &s, &n}) b->Przygotuj(h, model);
    s.Button3->click();
    n.Button3->click();
  }
};

TEST(BlankietyNaEkranie, EveryTextStandsWholeInTheFontAskedFor) {
  TBlankiety b;
  const auto sprawdz = [](const char* nazwa, const QWidget& okno) {
    const auto bledy = NapisyPodPolami(okno);
    EXPECT_TRUE(bledy.empty()) << nazwa << " at scale " << qApp->devicePixelRatio() << ":" << Lista(bledy);
  };
  sprawdz("blank O", b.o);
  sprawdz("blank S", b.s);
  sprawdz("blank N", b.n);
  sprawdz("the archive", b.archiwum);
  // An archived order on show has "Zamknij" where "OK" stood.
  b.s.TylkoOdczyt(true);
  sprawdz("blank S, read only", b.s);
}

// `w` brought into sight as a user scrolls to it (every scroll area holding it scrolled there):
// then whole within the screen's free area and within each scroll area's view.
bool WZasiegu(QWidget* w, const QRect& wolne) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* s = qobject_cast<QScrollArea*>(p)) s->ensureWidgetVisible(w, 0, 0);
  QApplication::processEvents();
  const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
  bool widac = w->isVisible() && wolne.contains(r);
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* s = qobject_cast<QScrollArea*>(p))
      widac = widac && QRect(s->viewport()->mapToGlobal(QPoint(0, 0)), s->viewport()->size()).contains(r);
  return widac;
}

TEST(BlankietyNaEkranie, EveryBlankFitsTheScreenWithItsButtonsInReach) {
  TBlankiety b;
  const struct {
    const char* nazwa;
    TBlankietRozkazu* okno;
    bool sekcja;  // "Ograniczenia >>" pressed
    int wysokosc;
  } przypadki[] = {{"O", &b.o, false, 497},
                   {"S", &b.s, false, 521},
                   {"S, restrictions open", &b.s, true, 625},
                   {"N", &b.n, false, 601},
                   {"N, restrictions open", &b.n, true, 705}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    TBlankietRozkazu& o = *p.okno;
    if (o.SekcjaOtwarta() != p.sekcja) o.Button3->click();
    o.show();
    QApplication::processEvents();
    const QRect wolne = o.screen()->availableGeometry();
    EXPECT_TRUE(wolne.contains(o.frameGeometry()))
        << o.frameGeometry().width() << "x" << o.frameGeometry().height() << " at " << o.frameGeometry().y()
        << " on " << wolne.width() << "x" << wolne.height();
    // The footer, the buttons and the strip at the bottom, then the train's number at the top.
    const std::pair<const char*, QWidget*> kontrolki[] = {
        {"dyżurny", o.Stopka2}, {"OK", o.Button1}, {"Anuluj", o.Button2}, {"the strip", o.Image1}, {"the train", o.Label1}};
    for (const auto& [nazwa, w] : kontrolki) EXPECT_TRUE(WZasiegu(w, wolne)) << nazwa << " out of reach";
    int paski = 0;
    for (const QScrollArea* s : o.findChildren<QScrollArea*>())
      paski += s->verticalScrollBar()->isVisible() + s->horizontalScrollBar()->isVisible();
    if (qApp->devicePixelRatio() == 1) {
      // The tests' screen has room for the tallest blank and its frame: each stands as it always
      // has, whole, without a scroll bar.
      EXPECT_EQ(o.size(), QSize(257, p.wysokosc));
      EXPECT_EQ(paski, 0);
    } else {
      // 960 x 540 units: none has room, each scrolls up and down only.
      EXPECT_EQ(paski, 1);
    }
    o.hide();
  }
}

}  // namespace
}  // namespace lumo
