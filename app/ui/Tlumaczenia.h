#pragma once
// Qt's own texts (the buttons of message boxes, the file dialogs, the context menus of text
// fields) in Polish, as the rest of the program: Qt's Polish translations, from Debian's
// qt6-translations-l10n.
namespace lumo {

// Installs Qt's Polish translations into the running application, once. False when they are not
// installed (Qt's texts stay English then; nothing else changes).
bool ZaladujTlumaczeniaQt();

}  // namespace lumo
