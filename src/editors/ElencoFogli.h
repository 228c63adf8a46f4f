#pragma once

#include <QList>
#include <utility>

namespace editors {

// The sheets an editor moves between, in order, and the one it shows.
class ElencoFogli {
public:
    // Replaces the list: the shown sheet stays when it is still there, otherwise the shown
    // position does, as far as the new list reaches.
    void imposta(QList<int> fogli) {
        const int mostrato = corrente();
        m_fogli = std::move(fogli);
        const int trovato = int(m_fogli.indexOf(mostrato));
        m_posizione = trovato >= 0 ? trovato : qMax(0, qMin(m_posizione, int(m_fogli.size()) - 1));
    }
    const QList<int>& fogli() const { return m_fogli; }
    int posizione() const { return m_posizione; }
    void inizio() { m_posizione = 0; }
    // The sheet shown, 0 when there is none.
    int corrente() const { return m_fogli.isEmpty() ? 0 : m_fogli.at(m_posizione); }
    // The sheet after (before) the shown one, 0 when there is none.
    int successivo() const {
        return m_posizione + 1 < m_fogli.size() ? m_fogli.at(m_posizione + 1) : 0;
    }
    int precedente() const { return m_posizione > 0 ? m_fogli.at(m_posizione - 1) : 0; }
    bool contiene(int modulo) const { return m_fogli.contains(modulo); }
    // Shows `modulo` when the list has it (the first sheet otherwise).
    void mostra(int modulo) { m_posizione = qMax(0, int(m_fogli.indexOf(modulo))); }

private:
    QList<int> m_fogli;
    int m_posizione = 0; // index into m_fogli
};

} // namespace editors
