#pragma once

#include <QString>

// A text as paper can show it: a field prints at most LongitudMaxima characters, and a text cut
// short ends in "…", so that the reader sees it goes on. A query reads no more of a long text than
// LongitudLeida characters, so that no huge text is held, laid out or copied page after page.
namespace TextoImpreso {

inline constexpr int LongitudMaxima = 4000;
// One more than is printed: enough to know that the stored text was longer.
inline constexpr int LongitudLeida = LongitudMaxima + 1;

QString recortado(const QString &texto);

}
