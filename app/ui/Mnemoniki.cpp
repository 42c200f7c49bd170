/*
 * Writes an '&' into menu captions, descending from the bar into each submenu, whose letters are
 * counted apart from its parent's. A menu's entries are passed twice: once to collect the letters
 * already given, once to hand free ones to entries without any.
 */
#include "app/ui/Mnemoniki.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace lumo {

namespace {

// The letter after a single '&' (a doubled one stands for the character itself), or 0.
QChar Mnemonik(const QString& t) {
  for (qsizetype i = 0; i + 1 < t.size(); ++i) {
    if (t[i] != u'&') continue;
    if (t[i + 1] == u'&') {
      ++i;
      continue;
    }
    return t[i + 1].toLower();
  }
  return QChar();
}

bool Lacinska(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

void NadajWMenu(const QList<QAction*>& akcje) {
  QSet<QChar> zajete;
  // Collected beforehand, so that an early entry cannot take a letter a later one already has.
  for (QAction* a : akcje)
    if (!a->isSeparator() && !Mnemonik(a->text()).isNull()) zajete.insert(Mnemonik(a->text()));
  for (QAction* a : akcje) {
    if (a->isSeparator()) continue;
    const QString t = a->text();
    if (Mnemonik(t).isNull()) {
      for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i].toLower();
        if (t[i] == u'&' || !Lacinska(c) || zajete.contains(c)) continue;
        zajete.insert(c);
        QString nowy = t;
        // With "Plik" followed by "Pomoc", the first takes p, so the second becomes "P&omoc".
        nowy.insert(i, u'&');
        a->setText(nowy);
        break;
      }
    }
    if (a->menu()) NadajWMenu(a->menu()->actions());
  }
}

}  // namespace

void NadajMnemoniki(QMenuBar* pasek) { NadajWMenu(pasek->actions()); }

}  // namespace lumo
