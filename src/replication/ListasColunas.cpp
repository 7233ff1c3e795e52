/*
 * Splits a column list in one forward scan: skip blanks, read one quoted or bare name, skip
 * blanks, then consume at most one comma. CampoIgnorado compares a name against such a list
 * without regard to letter case.
 */
#include "ListasColunas.h"

namespace zuk {

namespace {
// Any unit from U+0001 up to a space is a blank, so tabs and line breaks count. A NUL character is
// not a blank and stays inside a bare name.
bool EhBranco(QChar c) {
    return c.unicode() <= ' ' && c.unicode() != 0;
}
} // namespace

QStringList DividirLista(const QString& lista) {
    QStringList nomes;
    const qsizetype fim = lista.size();
    qsizetype i = 0;
    while (i < fim && EhBranco(lista[i]))
        ++i;
    while (i < fim) {
        QString nome;
        if (lista[i] == QLatin1Char('"')) {
            // Up to the closing quote (or the end of the text); "" inside is one quote.
            ++i;
            while (i < fim) {
                if (lista[i] == QLatin1Char('"')) {
                    if (i + 1 < fim && lista[i + 1] == QLatin1Char('"')) {
                        nome += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                nome += lista[i++];
            }
        } else {
            const qsizetype inicio = i;
            while (i < fim && !EhBranco(lista[i]) && lista[i] != QLatin1Char(','))
                ++i;
            nome = lista.mid(inicio, i - inicio);
        }
        nomes.append(nome);
        while (i < fim && EhBranco(lista[i]))
            ++i;
        // Only one comma is consumed per name. In "A,,B" the second comma is met by the bare-name
        // branch, which stops at once, so the result is A, an empty name, B.
        if (i < fim && lista[i] == QLatin1Char(',')) {
            if (i + 1 == fim)
                nomes.append(QString()); // a comma at the end names one more, empty, column
            ++i;
            while (i < fim && EhBranco(lista[i]))
                ++i;
        }
    }
    return nomes;
}

bool CampoIgnorado(const QString& campo, const QStringList& ignorar) {
    for (const QString& nome : ignorar)
        if (campo.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace zuk
