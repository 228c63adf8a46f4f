#!/usr/bin/env python3
"""Writes the report definitions of the forms (CU and 770 quadri) from the format table, and
the sheets of address labels.

The form pages are grids of numbered boxes; writing them by hand would mean thousands of
coordinates. Run from the repository root after changing the format table or the layout:
    python3 data/reports/genera_definizioni.py
The lists and summaries (rptElencoErogatori, rptDatiRiassuntiviSX) are written by hand.
"""
import csv
import json
import math
import os
import re
import sys

RADICE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(RADICE, '..'))
from etichette_campi import etichette_sezione  # noqa: E402  (the labels shared with the layouts)

FORMATI = os.path.join(RADICE, '..', 'formati', 'MOD_770_T.csv')
TABELLA_FORMATI = os.path.join(RADICE, '..', 'formati', 'MOD_TabellaFormato.csv')

# The print buffer's last value column (TMP400).
ULTIMA_COLONNA = 400

PROVV_CU = '{?provvedimentocu}'
PROVV_770 = '{?provvedimento}'

# The page split of the 770 quadri: quadro number and the form's page numbers.
QUADRI_770 = [('BA', 1, [1, 2]), ('SF', 2, [4, 5]), ('SI', 3, [6]), ('SK', 4, [7, 8]),
              ('SS', 5, [9]), ('ST', 6, [10, 11]), ('SV', 7, [12, 13]), ('SX', 8, [14]),
              ('SY', 9, [1, 2]), ('DI', 10, [1])]

X, LARGHEZZA = 10.0, 190.0


def testo(t, x, y, l=0, a=0, punti=9, grassetto=False, allinea=None, carattere=None):
    e = {'testo': t, 'x': x, 'y': y, 'l': l, 'a': a, 'punti': punti}
    if grassetto:
        e['grassetto'] = True
    if allinea:
        e['allinea'] = allinea
    if carattere:
        e['carattere'] = carattere
    return e


def fascia(t, y):
    return [{'riquadro': True, 'x': X, 'y': y, 'l': LARGHEZZA, 'a': 6, 'fondo': True},
            testo(t, X + 2, y + 1, LARGHEZZA - 4, 5, punti=9, grassetto=True)]


def intestazione(titolo, sotto):
    return [
        testo(titolo, X, 8, LARGHEZZA, 8, punti=13, grassetto=True),
        testo(sotto, X, 15, LARGHEZZA, 5, punti=8),
        {'linea': True, 'x': X, 'y': 21, 'l': LARGHEZZA, 'a': 0},
    ]


def piede(provvedimento):
    return [
        {'linea': True, 'x': X, 'y': 283, 'l': LARGHEZZA, 'a': 0},
        testo(provvedimento, X, 284.5, 150, 4, punti=7),
        testo('Pagina {pagina} di {pagine}', X + 150, 284.5, 40, 4, punti=7, allinea='destra'),
        testo('{?titolo}', X, 289, LARGHEZZA, 4, punti=7),
    ]


def _leggi(percorso):
    with open(percorso, encoding='utf-8') as f:
        return list(csv.DictReader(f, delimiter=';'))


# How each format is aligned in its box (S left, D right: amounts and numbers, C centre: the
# ticks), and the format of each field of the format table's quadri.
ALLINEAMENTO = {r['Formato']: r['Allineamento'] for r in _leggi(TABELLA_FORMATI)}
FORMATO_CAMPO = {(r['Quadro'], r['Campo']): r['FormatoIn'] for r in _leggi(FORMATI)
                 if r['Anno'] == '2017'}
# The format table's quadro of the CU grids by their section's letters; the other sections
# are of the employee's certification.
QUADRO_CU = {'BA': 'BAC', 'CT': 'CTC', 'AU': 'AUC'}


def allineamenti(quadro, campi):
    """One letter per box of a grid, as the format table aligns its field; None when every box
    is left-aligned (a point that is no field is)."""
    lettere = ''.join(ALLINEAMENTO.get(FORMATO_CAMPO.get((quadro, c)), 'S') for c in campi)
    return lettere if lettere.strip('S') else None


def griglia(y, alto, caselle=None, primo=0, ultimo=-1, base=1, sezione=None, colonne=None, x=X,
            l=LARGHEZZA, cifre=3, allinea=None):
    """Boxes for the points primo..ultimo of `sezione` (labelled from the shared table), or one
    box per `caselle` entry (aligned as `allinea` says, one letter a box)."""
    n = len(caselle) if caselle else ultimo - primo + 1
    if colonne is None:
        colonne = 4 if n <= 100 else 5 if n <= 200 else 6
    righe = math.ceil(n / colonne)
    altezza = round(min(9.0, alto / righe), 2)
    g = {'colonne': colonne, 'altezza': altezza, 'punti': 8 if altezza >= 7 else 6}
    if caselle:
        g['caselle'] = caselle
    else:
        g.update({'primo': primo, 'ultimo': ultimo, 'base': base})
        etichette = etichette_sezione(sezione, primo, ultimo, cifre) if sezione else {}
        if etichette:
            g['etichette'] = {str(k): v for k, v in etichette.items()}
        if sezione:
            allinea = allineamenti(QUADRO_CU.get(sezione[:2], 'LDC'),
                                   ['%s%0*d' % (sezione, cifre, p)
                                    for p in range(primo, ultimo + 1)])
    if allinea:
        g['allineamenti'] = allinea
    if cifre != 3:
        g['cifre'] = cifre
    e = {'griglia': g, 'x': x, 'y': y, 'l': l, 'a': 0}
    if sezione:
        e['sezione'] = sezione
    return e


def scrivi(percorso, definizione):
    os.makedirs(os.path.dirname(percorso), exist_ok=True)
    with open(percorso, 'w', encoding='utf-8') as f:
        json.dump(definizione, f, ensure_ascii=False, indent=1)
        f.write('\n')


# --- CU -------------------------------------------------------------------------------------
# Every CU page carries: TMP001 agent's fiscal code, TMP002 agent's name, TMP003 payee's fiscal
# code, TMP004 payee's name, TMP005 sheet number, TMP006 annotations; the points from TMP011.

def testata_cu():
    return fascia('Dati del sostituto', 24) + [
        {'casella': '[TMP001]', 'etichetta': 'Codice fiscale', 'x': X, 'y': 30, 'l': 50, 'a': 9},
        {'casella': '[TMP002]', 'etichetta': 'Cognome e nome o denominazione', 'x': X + 50,
         'y': 30, 'l': 140, 'a': 9},
    ] + fascia('Dati del percipiente', 40) + [
        {'casella': '[TMP003]', 'etichetta': 'Codice fiscale', 'x': X, 'y': 46, 'l': 50, 'a': 9},
        {'casella': '[TMP004]', 'etichetta': 'Cognome e nome', 'x': X + 50, 'y': 46, 'l': 115,
         'a': 9},
        {'casella': '[TMP005]', 'etichetta': 'Modulo n.', 'x': X + 165, 'y': 46, 'l': 25,
         'a': 9},
    ]


def punti_lettera(formato, sezione):
    """The lettered points of a section in the format table ("A35" of "DF001A35"), in order."""
    punti = []
    with open(FORMATI, encoding='utf-8') as f:
        for riga in csv.DictReader(f, delimiter=';'):
            m = re.match(r'^%s([A-Z])(\d{2})$' % sezione, riga['Campo'])
            if riga['Anno'] == '2017' and riga['Quadro'] == formato and m:
                punti.append((m.group(1), int(m.group(2))))
    return punti


def griglia_lettere(y, sezione, punti, base, colonne=5):
    """One box per lettered point, `colonne` to a row, valued from column `base` on."""
    larghezza = LARGHEZZA / colonne
    elementi = []
    for i, (lettera, punto) in enumerate(punti):
        g = griglia(y + (i // colonne) * 9, 9, primo=punto, ultimo=punto, base=base + i,
                    sezione=sezione + lettera, colonne=1, x=X + (i % colonne) * larghezza,
                    l=larghezza, cifre=2)
        g['griglia']['prefisso'] = lettera
        elementi.append(g)
    return elementi


def pagine_punti(quadro, numero_iniziale, sezioni, per_pagina, con_testata=True):
    """One page per range of `per_pagina` points of each section (prefix, first, last and,
    optionally, its lettered points, printed after the numbered ones on its last page)."""
    pagine, numero = [], numero_iniziale
    for prefisso, titolo, primo, ultimo, *altri in sezioni:
        lettere = altri[0] if altri else []
        for inizio in range(primo, ultimo + 1, per_pagina):
            fine = min(ultimo, inizio + per_pagina - 1)
            ultima = fine == ultimo and lettere
            intervallo = 'punti da %d a %d' % (inizio, fine)
            if ultima:
                intervallo += ', da %s%02d a %s%02d' % (*lettere[0], *lettere[-1])
            elementi = (testata_cu() if con_testata else []) + fascia(
                '%s - %s' % (titolo, intervallo), 58)
            # The lettered points take the rows they need under the numbered ones.
            righe_lettere = math.ceil(len(lettere) / 5) if ultima else 0
            alto = 210 - (righe_lettere * 9 + 4 if ultima else 0)
            g = griglia(65, alto, primo=inizio, ultimo=fine, base=11, sezione=prefisso)
            elementi.append(g)
            if ultima:
                righe = math.ceil((fine - inizio + 1) / g['griglia']['colonne'])
                y = 65 + righe * g['griglia']['altezza'] + 4
                elementi += griglia_lettere(round(y, 2), prefisso, lettere,
                                            11 + fine - inizio + 1)
            pagine.append({'quadro': quadro, 'pagina': numero, 'sezione': prefisso,
                           'elementi': elementi})
            numero += 1
    return pagine


def familiari(quadro, numero):
    """The dependent family members: one row of boxes per member (DB601 to DB610), the fiscal
    code wide enough for its 16 characters."""
    caselle = [('', 1, 30), ('', 4, 45), ('', 5, 30), ('', 6, 30), ('', 8, 25), ('A', 7, 30)]
    elementi = testata_cu() + fascia('Familiari a carico', 58)
    for k in range(10):
        y = 65 + k * 20
        elementi.append(testo('Familiare %d' % (k + 1), X, y, 40, 4, punti=7, grassetto=True))
        x = X
        for lettera, punto, larghezza in caselle:
            elementi.append(griglia(y + 4, 9, primo=punto, ultimo=punto,
                                    base=11 + k * 9 + (8 if lettera else punto - 1),
                                    sezione='DB6%02d%s' % (k + 1, lettera), colonne=1, x=x,
                                    l=larghezza, cifre=2 if lettera else 3))
            x += larghezza
    return {'quadro': quadro, 'pagina': numero, 'sezione': 'DB6', 'elementi': elementi}


def annotazioni(quadro, numero):
    return {'quadro': quadro, 'pagina': numero, 'sezione': 'NOTE',
            'elementi': testata_cu() + fascia('Annotazioni', 58) + [
                {'casella': '[TMP006]', 'etichetta': 'Annotazioni', 'x': X, 'y': 65,
                 'l': LARGHEZZA, 'a': 210, 'punti': 9}]}


def cu():
    cartella = os.path.join(RADICE, 'CU', '2017')
    titolo = 'CERTIFICAZIONE UNICA 2017'
    sotto = 'Certificazione di cui all\'art. 4, commi 6-ter e 6-quater, del D.P.R. 22 luglio ' \
            '1998, n. 322, relativa all\'anno 2016'

    def report(nome, titolo_report, pagine):
        scrivi(os.path.join(cartella, nome + '.json'), {
            'titolo': titolo_report,
            'intestazione': intestazione(titolo + ' - ' + titolo_report, sotto),
            'piede': piede(PROVV_CU), 'pagine': pagine})

    frontespizio = [{'quadro': 301, 'pagina': 1, 'sezione': 'BA001', 'elementi':
                     fascia('Dati relativi al sostituto', 24) +
                     [griglia(31, 120, primo=1, ultimo=30, base=11, sezione='BA001')] +
                     fascia('Firma della dichiarazione e impegno alla presentazione', 160) +
                     [griglia(167, 40, primo=203, ultimo=206, base=41, sezione='BA001')]}]
    report('rptCUFrontespizio', 'Frontespizio', frontespizio)
    report('rptCUCT', 'Quadro CT', [{'quadro': 302, 'pagina': 1, 'sezione': 'CT001',
                                     'elementi': fascia('Quadro CT', 24) + [
                                         griglia(31, 60, primo=1, ultimo=6, base=11,
                                                 sezione='CT001')]}])
    sezioni_ld = [('DB001', 'Dati fiscali', 1, 710),
                  ('DC001', 'Dati previdenziali e assistenziali', 1, 310),
                  ('DF001', 'Dati relativi ai conguagli', 801, 920,
                   punti_lettera('LDC', 'DF001')),
                  ('DN001', 'Dati assicurativi INAIL e altri dati', 1, 100)]
    anagrafica = {'quadro': 303, 'pagina': 1, 'sezione': 'DA', 'elementi':
                  testata_cu() + fascia('Dati anagrafici del sostituto', 58) +
                  [griglia(65, 50, primo=1, ultimo=10, base=11, sezione='DA001')] +
                  fascia('Dati anagrafici del percipiente', 120) +
                  [griglia(127, 60, primo=1, ultimo=22, base=31, sezione='DA002')]}
    report('rptCULD', 'Lavoro dipendente, assimilati e assistenza fiscale',
           [anagrafica] + pagine_punti(303, 2, sezioni_ld, 100) +
           [familiari(303, 90), annotazioni(303, 99)])
    report('rptCULDSintetico', 'Lavoro dipendente (sintetico)',
           [anagrafica] + pagine_punti(303, 2, sezioni_ld, 180) +
           [familiari(303, 90), annotazioni(303, 99)])
    sezioni_la = [('AU001', 'Certificazione lavoro autonomo, provvigioni e redditi diversi',
                   1, 40)]
    report('rptCULA', 'Lavoro autonomo, provvigioni e redditi diversi',
           pagine_punti(304, 1, sezioni_la, 40) + [annotazioni(304, 99)])
    report('rptCULASintetico', 'Lavoro autonomo (sintetico)',
           pagine_punti(304, 1, sezioni_la, 40) + [annotazioni(304, 99)])
    report('rptCUScelta', 'Scelta per la destinazione dell\'otto, del cinque e del due per '
           'mille dell\'Irpef', [{'quadro': 305, 'pagina': 1, 'sezione': 'SCELTA', 'elementi':
                                  testata_cu() + fascia('Scelte del contribuente', 58) + [
                                      testo('Spazio per le scelte del percipiente: otto, '
                                            'cinque e due per mille dell\'Irpef.', X + 2, 68,
                                            LARGHEZZA - 4, 10)]}])


# --- 770 ------------------------------------------------------------------------------------

def etichetta_770(campo):
    m = re.match(r'^([A-Z]{2})(\d{3})(\d{3})([A-Z]?)$', campo)
    return '%s%d.%d%s' % (m.group(1), int(m.group(2)), int(m.group(3)), m.group(4))


def q770():
    cartella = os.path.join(RADICE, '770', '2017')
    campi = {}
    with open(FORMATI, encoding='utf-8') as f:
        for riga in csv.DictReader(f, delimiter=';'):
            if riga['Anno'] == '2017' and riga['TMP']:
                campi.setdefault(riga['Quadro'], []).append((riga['Campo'], int(riga['TMP'])))
    for quadro, numero, pagine_form in QUADRI_770:
        lista, visti = [], set()
        for campo, colonna in campi.get(quadro, []):
            if colonna > ULTIMA_COLONNA:
                sys.exit('%s: colonna di stampa %d oltre TMP%d' % (campo, colonna,
                                                                  ULTIMA_COLONNA))
            if colonna not in visti:
                visti.add(colonna)
                lista.append((campo, colonna))
        # The fields split over the form's pages at a point boundary.
        per_pagina = math.ceil(len(lista) / len(pagine_form))
        pagine, i = [], 0
        for pagina in pagine_form:
            fine = min(len(lista), i + per_pagina)
            while 0 < fine < len(lista) and lista[fine][0][:5] == lista[fine - 1][0][:5]:
                fine += 1
            parte = lista[i:fine]
            i = fine
            caselle = [['TMP%03d' % c, etichetta_770(campo)] for campo, c in parte]
            elementi = fascia('Quadro %s - modulo n. [n01] - pagina [Pagina] del modello' % quadro,
                              24)
            if caselle:
                elementi.append(griglia(32, 245, caselle=caselle, allinea=allineamenti(
                    quadro, [campo for campo, _ in parte])))
            pagine.append({'quadro': numero, 'pagina': pagina, 'sezione': quadro,
                           'elementi': elementi})
        scrivi(os.path.join(cartella, 'rpt%s.json' % quadro), {
            'titolo': 'Quadro ' + quadro,
            'intestazione': intestazione('MODELLO 770/2017 - Quadro ' + quadro,
                                         'Sostituto d\'imposta: {?erogante}'),
            'piede': piede(PROVV_770), 'pagine': pagine})


def riepilogo_sx():
    """The summary of the automatic calculations: 25 values (TMP001-TMP025), each labelled by
    its description in the column 25 places further on (TMP026-TMP050)."""
    elementi = fascia('Riepilogo dei calcoli automatici del quadro SX', 24)
    for i in range(25):
        elementi.append({'casella': '[TMP%03d]' % (i + 1), 'etichetta': '[TMP%03d]' % (i + 26),
                         'x': X, 'y': 32 + i * 9.6, 'l': LARGHEZZA, 'a': 9.6, 'allinea': 'destra',
                         'punti': 10})
    scrivi(os.path.join(RADICE, '770', '2017', 'rptDatiRiassuntiviSX.json'), {
        'titolo': 'Dati riassuntivi SX',
        'intestazione': intestazione('{?titolo}', 'Sostituto d\'imposta: {?erogante}'),
        'piede': piede(PROVV_770),
        'pagine': [{'quadro': 0, 'pagina': 0, 'sezione': 'SX', 'elementi': elementi}]})


# --- Address labels -------------------------------------------------------------------------
# One buffer row per A4 sheet; label n (from 0, across then down) has its lines in TMP 3n+1 to
# 3n+3. As many whole labels as fit across and down, the block centred on the sheet.
ETICHETTE = [('67x36', 67, 36), ('105x48', 105, 48), ('52x24', 52, 24), ('70x37', 70, 37)]


def etichette():
    for nome, larghezza, altezza in ETICHETTE:
        colonne, righe = int(210 // larghezza), int(297 // altezza)
        x0 = round((210 - colonne * larghezza) / 2, 2)
        y0 = round((297 - righe * altezza) / 2, 2)
        margine = 2.5 if altezza < 30 else 4
        punti = 8 if altezza < 30 else 10
        elementi = []
        for n in range(colonne * righe):
            x = x0 + (n % colonne) * larghezza
            y = y0 + (n // colonne) * altezza
            elementi.append(testo('[TMP%03d]\n[TMP%03d]\n[TMP%03d]' % (3 * n + 1, 3 * n + 2,
                                                                       3 * n + 3),
                                  round(x + margine, 2), round(y + margine, 2),
                                  larghezza - 2 * margine, altezza - 2 * margine, punti=punti))
        scrivi(os.path.join(RADICE, 'CU', '2017', 'rptEtichette%s.json' % nome), {
            'titolo': 'Etichette %s' % nome, 'intestazione': [], 'piede': [],
            'pagine': [{'quadro': 0, 'pagina': 0, 'sezione': 'ETICHETTE', 'elementi': elementi}]})


if __name__ == '__main__':
    cu()
    q770()
    riepilogo_sx()
    etichette()
