/*
 * Builds, as plain data, the main menus and the navigation groups of the two modes, CU and 770.
 * Every menu item is identified by a `Comando` made of its menu and an index, and each navigation
 * entry refers to an item only by that pair, so `voceMenu` can resolve it. The small helpers each
 * set one `VoceMenu` field on a copy, so they nest inside one another. Document paths are relative
 * and take their year from `kAnno`, in four-digit and two-digit forms.
 */
#include "shell/MenuPrincipale.h"

namespace shell {

namespace {

// The year in every document and controls path; changing it changes all of them at once.
constexpr int kAnno = 2017;

QString anno() {
    return QString::number(kAnno);
}
QString annoCorto() {
    // The last two characters of the four-digit year, used in file names such as "770_istr_"
    // followed by these two digits and ".pdf".
    return anno().right(2);
}

// Only the command, text, action and argument are set; mode, shortcut and separator keep their
// `VoceMenu` defaults.
VoceMenu voce(Menu menu, int indice, const QString& testo, Azione azione,
              const QString& argomento = {}) {
    VoceMenu v;
    v.comando = {menu, indice};
    v.testo = testo;
    v.azione = azione;
    v.argomento = argomento;
    return v;
}

// Every selection item has `Azione::Selezione`; only the mode tells import, print and export
// apart.
VoceMenu selezione(Menu menu, int indice, const QString& testo, ModoSelezione modo) {
    VoceMenu v = voce(menu, indice, testo, Azione::Selezione);
    v.modo = modo;
    return v;
}

// Takes and returns a copy, so it can wrap any other helper's result, as in
// separata(conScorciatoia(voce(...))).
VoceMenu conScorciatoia(VoceMenu v, const QString& scorciatoia) {
    v.scorciatoia = scorciatoia;
    return v;
}

// Marks the item to be preceded by a separator line.
VoceMenu separata(VoceMenu v) {
    v.separatorePrima = true;
    return v;
}

// Shared by both modes; the navigation's "Esci" entries of both modes refer to its item (F, 10).
MenuPrincipale menuFile() {
    return {Menu::F,
            QStringLiteral("&File"),
            {voce(Menu::F, 4, QStringLiteral("&Barra strumenti"), Azione::BarraStrumenti),
             separata(conScorciatoia(voce(Menu::F, 10, QStringLiteral("&Esci"), Azione::Esci),
                                     QStringLiteral("Ctrl+Q")))}};
}

// Both items have `Azione::Finestre`, so only the index tells arranging from tiling.
MenuPrincipale menuFinestre() {
    return {Menu::W,
            QStringLiteral("Fi&nestre"),
            {voce(Menu::W, 0, QStringLiteral("&Sovrapponi"), Azione::Finestre),
             voce(Menu::W, 1, QStringLiteral("&Affianca"), Azione::Finestre)}};
}

// Indices are identifiers, not positions: `Ins` jumps from 9 to 31 and `St` uses 0, 1, 18, 19 and
// 31, and the order in the list is the display order. For `Editor` items the argument is the
// section code the editor opens, e.g. "SF" for index 1. Two items start the import selection:
// (Ins, 31) and (Imp, 1).
QList<MenuPrincipale> menu770() {
    const Menu ins = Menu::Ins;
    return {
        menuFile(),
        {ins,
         QStringLiteral("&Inserimento"),
         {voce(ins, 0, QStringLiteral("Quadro &base"), Azione::Editor, QStringLiteral("BA")),
          voce(ins, 1, QStringLiteral("Quadro S&F"), Azione::Editor, QStringLiteral("SF")),
          voce(ins, 2, QStringLiteral("Quadro S&I"), Azione::Editor, QStringLiteral("SI")),
          voce(ins, 3, QStringLiteral("Quadro S&K"), Azione::Editor, QStringLiteral("SK")),
          voce(ins, 4, QStringLiteral("Quadro &SS"), Azione::Editor, QStringLiteral("SS")),
          voce(ins, 5, QStringLiteral("Quadro &DI"), Azione::Editor, QStringLiteral("DI")),
          voce(ins, 6, QStringLiteral("Quadro S&T"), Azione::Editor, QStringLiteral("ST")),
          voce(ins, 7, QStringLiteral("Quadro S&V"), Azione::Editor, QStringLiteral("SV")),
          voce(ins, 8, QStringLiteral("Quadro S&X"), Azione::Editor, QStringLiteral("SX")),
          voce(ins, 9, QStringLiteral("Quadro S&Y"), Azione::Editor, QStringLiteral("SY")),
          separata(selezione(ins, 31, QStringLiteral("Impo&rtazione dati 770..."),
                             ModoSelezione::Importazione))}},
        {Menu::St,
         QStringLiteral("&Stampa"),
         {selezione(Menu::St, 0, QStringLiteral("&Modelli ufficiali..."), ModoSelezione::Stampa),
          voce(Menu::St, 1, QStringLiteral("Modello in &bianco"), Azione::Documento,
               percorsi::modello770()),
          separata(voce(Menu::St, 18, QStringLiteral("&Elenco erogatori per codice"),
                        Azione::ElencoErogatori, QStringLiteral("codice"))),
          voce(Menu::St, 19, QStringLiteral("Elenco erogatori per &nome"), Azione::ElencoErogatori,
               QStringLiteral("nome")),
          separata(voce(Menu::St, 31, QStringLiteral("Quadro SX anno &precedente"),
                        Azione::SXAnnoPrecedente))}},
        {Menu::Esp,
         QStringLiteral("&Telematico"),
         {selezione(Menu::Esp, 0, QStringLiteral("&Esporta..."), ModoSelezione::Esportazione),
          voce(Menu::Esp, 2, QStringLiteral("&Controlli"), Azione::Controlli,
               percorsi::controlli(Modalita::M770)),
          separata(voce(Menu::Esp, 5, QStringLiteral("&Visualizza file..."),
                        Azione::VisualizzaTelematico))}},
        {Menu::Imp,
         QStringLiteral("Im&porta"),
         {voce(Menu::Imp, 0, QStringLiteral("&File telematico..."), Azione::ImportaTelematico),
          selezione(Menu::Imp, 1, QStringLiteral("&Dati 770 (frontespizio, ST, SV, SX)..."),
                    ModoSelezione::Importazione)}},
        {Menu::Calcoli770,
         QStringLiteral("&Calcoli"),
         {conScorciatoia(
             voce(Menu::Calcoli770, 0, QStringLiteral("&Calcoli automatici"), Azione::Calcoli770),
             QStringLiteral("F9"))}},
        menuFinestre(),
        {Menu::Info,
         QStringLiteral("&?"),
         {conScorciatoia(voce(Menu::Info, 1, QStringLiteral("&Istruzioni"), Azione::Documento,
                              percorsi::istruzioni770()),
                         QStringLiteral("F1")),
          voce(Menu::Info, 4, QStringLiteral("A&ggiornamenti"), Azione::Documento,
               percorsi::aggiornamenti770()),
          separata(voce(Menu::Info, 10, QStringLiteral("I&nformazioni"), Azione::Informazioni))}},
    };
}

// The CU menus use their own `Menu` values, so a command of one mode never matches an item of the
// other, except the shared File items. Here too the list order, not the index, gives the display
// order: in `StCU` index 11 comes before the blank forms 1 and 2.
QList<MenuPrincipale> menuCU() {
    const Menu ins = Menu::InsCU;
    // The menu that imports from payroll and invoices, separate from `ImpCU`, which holds the
    // telematic file import and the multi-payer selection.
    const Menu imp = Menu::ImportaCU;
    return {
        menuFile(),
        {ins,
         QStringLiteral("&Certificazione"),
         {voce(ins, 0, QStringLiteral("&Frontespizio"), Azione::Editor, QStringLiteral("B")),
          voce(ins, 1, QStringLiteral("Quadro &CT"), Azione::Editor, QStringLiteral("CT")),
          voce(ins, 2, QStringLiteral("Dati &anagrafici"), Azione::Editor, QStringLiteral("DA")),
          voce(ins, 3, QStringLiteral("Lavoro &dipendente"), Azione::Editor, QStringLiteral("LD")),
          voce(ins, 4, QStringLiteral("Lavoro a&utonomo"), Azione::Editor, QStringLiteral("AU"))}},
        {imp,
         QStringLiteral("&Importa CU"),
         {voce(imp, 1, QStringLiteral("Lavoro dipendente dalle &paghe..."), Azione::ImportaLD),
          voce(imp, 2, QStringLiteral("Lavoro autonomo dalle pa&rcelle..."), Azione::ImportaLA),
          separata(voce(imp, 4, QStringLiteral("Eliminazione massiva &LA..."), Azione::EliminaLA)),
          voce(imp, 5, QStringLiteral("Eliminazione massiva L&D..."), Azione::EliminaLD),
          voce(imp, 6, QStringLiteral("Eliminazione massiva &Anagrafica..."),
               Azione::EliminaAnagrafica)}},
        {Menu::StCU,
         QStringLiteral("&Stampa"),
         {selezione(Menu::StCU, 0, QStringLiteral("&Modelli ufficiali..."), ModoSelezione::Stampa),
          selezione(Menu::StCU, 11, QStringLiteral("Modelli &sintetici..."), ModoSelezione::Stampa),
          separata(voce(Menu::StCU, 1, QStringLiteral("&Ordinario in bianco"), Azione::Documento,
                        percorsi::documentoCU(QStringLiteral("_modello.pdf")))),
          voce(Menu::StCU, 2, QStringLiteral("Si&ntetico in bianco"), Azione::Documento,
               percorsi::documentoCU(QStringLiteral("_modello_sintetico.pdf")))}},
        {Menu::EspCU,
         QStringLiteral("&Telematico"),
         {selezione(Menu::EspCU, 0, QStringLiteral("&Esporta..."), ModoSelezione::Esportazione),
          voce(Menu::EspCU, 2, QStringLiteral("&Controlli"), Azione::Controlli,
               percorsi::controlli(Modalita::CU)),
          separata(voce(Menu::EspCU, 5, QStringLiteral("&Visualizza file..."),
                        Azione::VisualizzaTelematico))}},
        {Menu::ImpCU,
         QStringLiteral("Im&porta"),
         {voce(Menu::ImpCU, 0, QStringLiteral("&File telematico..."), Azione::ImportaTelematico),
          selezione(Menu::ImpCU, 1, QStringLiteral("&Dalle paghe per più eroganti..."),
                    ModoSelezione::Importazione)}},
        menuFinestre(),
        {Menu::InfoCU,
         QStringLiteral("&?"),
         {voce(Menu::InfoCU, 0, QStringLiteral("&Schema DP"), Azione::Documento,
               percorsi::documentoCU(QStringLiteral("_DP.pdf"))),
          conScorciatoia(voce(Menu::InfoCU, 1, QStringLiteral("&Istruzioni"), Azione::Documento,
                              percorsi::documentoCU(QStringLiteral("_istruzioni.pdf"))),
                         QStringLiteral("F1")),
          voce(Menu::InfoCU, 2, QStringLiteral("Istruzioni &controlli"), Azione::Documento,
               percorsi::documentoCU(QStringLiteral("_istruzioni_contr.pdf"))),
          voce(Menu::InfoCU, 4, QStringLiteral("A&ggiornamenti"), Azione::Documento,
               percorsi::aggiornamentiCU()),
          separata(voce(Menu::InfoCU, 10, QStringLiteral("I&nformazioni"), Azione::Informazioni))}},
    };
}

// A navigation entry carries its text, its image and the `Comando` of the menu item it triggers.
VoceNavigazione nav(const QString& testo, Immagine immagine, Menu menu, int indice) {
    return {testo, immagine, {menu, indice}};
}

// Each pair here must name an existing item of `menu770`, or `voceMenu` finds nothing for it. For
// example "Importa" refers to (Imp, 1), the 770 data import selection, and "Mod. bianco" to (St,
// 1), the blank form.
QList<GruppoNavigazione> navigazione770() {
    const Menu ins = Menu::Ins;
    return {
        {QStringLiteral("Varie"),
         {nav(QStringLiteral("Istruzioni"), Immagine::Documento, Menu::Info, 1),
          nav(QStringLiteral("Informazioni"), Immagine::Informazioni, Menu::Info, 10),
          nav(QStringLiteral("Esci"), Immagine::Esci, Menu::F, 10)}},
        {QStringLiteral("Inserimento"),
         {nav(QStringLiteral("Quadro base"), Immagine::Quadro, ins, 0),
          nav(QStringLiteral("Quadro SF"), Immagine::Quadro, ins, 1),
          nav(QStringLiteral("Quadro SI"), Immagine::Quadro, ins, 2),
          nav(QStringLiteral("Quadro SK"), Immagine::Quadro, ins, 3),
          nav(QStringLiteral("Quadro SS"), Immagine::Quadro, ins, 4),
          nav(QStringLiteral("Quadro DI"), Immagine::Quadro, ins, 5),
          nav(QStringLiteral("Quadro ST"), Immagine::Quadro, ins, 6),
          nav(QStringLiteral("Quadro SV"), Immagine::Quadro, ins, 7),
          nav(QStringLiteral("Quadro SX"), Immagine::Quadro, ins, 8),
          nav(QStringLiteral("Quadro SY"), Immagine::Quadro, ins, 9)}},
        {QStringLiteral("Supp. Telematico"),
         {nav(QStringLiteral("Esporta"), Immagine::Esporta, Menu::Esp, 0),
          nav(QStringLiteral("Importa"), Immagine::Importa, Menu::Imp, 1),
          nav(QStringLiteral("Controlli"), Immagine::Controlli, Menu::Esp, 2)}},
        {QStringLiteral("Stampa 770"),
         {nav(QStringLiteral("Modelli ufficiali"), Immagine::Stampa, Menu::St, 0),
          nav(QStringLiteral("Mod. bianco"), Immagine::ModuloBianco, Menu::St, 1)}},
    };
}

// Here "Importa" refers to (ImpCU, 0), the telematic file import, and "Schema DP" to (InfoCU, 0).
QList<GruppoNavigazione> navigazioneCU() {
    const Menu ins = Menu::InsCU;
    return {
        {QStringLiteral("Varie"),
         {nav(QStringLiteral("Schema DP"), Immagine::Documento, Menu::InfoCU, 0),
          nav(QStringLiteral("Istruzioni"), Immagine::Documento, Menu::InfoCU, 1),
          nav(QStringLiteral("Informazioni"), Immagine::Informazioni, Menu::InfoCU, 10),
          nav(QStringLiteral("Esci"), Immagine::Esci, Menu::F, 10)}},
        {QStringLiteral("Certif. Unica"),
         {nav(QStringLiteral("Frontespizio"), Immagine::Quadro, ins, 0),
          nav(QStringLiteral("Quadro CT"), Immagine::Quadro, ins, 1),
          nav(QStringLiteral("Dati Anagrafici"), Immagine::Quadro, ins, 2),
          nav(QStringLiteral("Lavoro Dipendente"), Immagine::Quadro, ins, 3),
          nav(QStringLiteral("Lavoro autonomo"), Immagine::Quadro, ins, 4)}},
        {QStringLiteral("Supp. Telematico"),
         {nav(QStringLiteral("Esporta"), Immagine::Esporta, Menu::EspCU, 0),
          nav(QStringLiteral("Importa"), Immagine::Importa, Menu::ImpCU, 0),
          nav(QStringLiteral("Controlli"), Immagine::Controlli, Menu::EspCU, 2)}},
        {QStringLiteral("Stampa C.U."),
         {nav(QStringLiteral("Modelli ufficiali"), Immagine::Stampa, Menu::StCU, 0),
          nav(QStringLiteral("Ordinario in bianco"), Immagine::ModuloBianco, Menu::StCU, 1),
          nav(QStringLiteral("Sintetico in bianco"), Immagine::ModuloBianco, Menu::StCU, 2)}},
    };
}

} // namespace

// Any mode other than CU gets the 770 menus.
QList<MenuPrincipale> menuPrincipali(Modalita modalita) {
    return modalita == Modalita::CU ? menuCU() : menu770();
}

// The same rule: any mode other than CU gets the 770 navigation.
QList<GruppoNavigazione> Configurazione_MenuDinamico(Modalita modalita) {
    return modalita == Modalita::CU ? navigazioneCU() : navigazione770();
}

// A linear search across the menus in order that returns the first item whose `Comando` is equal,
// or nullptr when none is. The pointer refers into `menu`, so it is valid only while that list
// lives unchanged.
const VoceMenu* voceMenu(const QList<MenuPrincipale>& menu, const Comando& comando) {
    for (const MenuPrincipale& m : menu)
        for (const VoceMenu& v : m.voci)
            if (v.comando == comando)
                return &v;
    return nullptr;
}

namespace percorsi {

// With the year written YYYY this gives "/aggiornamenti/documenti/770/YYYY/770_istr_YY.pdf".
QString istruzioni770() {
    return QStringLiteral("/aggiornamenti/documenti/770/") + anno() + QStringLiteral("/770_istr_") +
           annoCorto() + QStringLiteral(".pdf");
}

QString aggiornamenti770() {
    return QStringLiteral("/aggiornamenti/aggiornamenti/modello_770/") + anno() +
           QStringLiteral("/index.htm");
}

// The same folder as the instructions, with the file "770_mod_YY.pdf".
QString modello770() {
    return QStringLiteral("/aggiornamenti/documenti/770/") + anno() + QStringLiteral("/770_mod_") +
           annoCorto() + QStringLiteral(".pdf");
}

// The suffix follows the four-digit year directly: "_DP.pdf" gives ".../cud/YYYY/cu_YYYY_DP.pdf".
QString documentoCU(const QString& suffisso) {
    return QStringLiteral("/aggiornamenti/documenti/cud/") + anno() + QStringLiteral("/cu_") +
           anno() + suffisso;
}

QString aggiornamentiCU() {
    return QStringLiteral("/aggiornamenti/aggiornamenti/cu/") + anno() +
           QStringLiteral("/index.htm");
}

// Only the 770 file name carries the two-digit year ("Controlli770YY.jnlp"); the CU file name has
// none, although both sit in the year's folder.
QString controlli(Modalita modalita) {
    const QString base = QStringLiteral("/jws/dichiarazioni/") + anno();
    if (modalita == Modalita::CU)
        return base + QStringLiteral("/ControlliCUR.jnlp");
    return base + QStringLiteral("/Controlli770") + annoCorto() + QStringLiteral(".jnlp");
}

} // namespace percorsi

} // namespace shell
