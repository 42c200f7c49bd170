#pragma once
// The conversation logs show their newest line: they follow their end as they grow, and also
// when they were filled while hidden (a load, a start state), unless the user scrolled away.

class QAbstractScrollArea;

namespace lumo {

void TrzymajKoniecLogu(QAbstractScrollArea* log);

}  // namespace lumo
