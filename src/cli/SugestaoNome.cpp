/*
 * Suggests the nearest known name for a mistyped one, using a case-insensitive edit distance in
 * which swapping two neighbouring letters counts as one edit.
 */
#include "SugestaoNome.h"

#include <algorithm>
#include <vector>

namespace zuk::cli {

namespace {

// Edits between the two words (insert, remove, change a letter, swap two neighbours),
// ignoring case.
qsizetype Distancia(const QString& a, const QString& b) {
    const QString x = a.toLower(), y = b.toLower();
    const qsizetype n = x.size(), m = y.size();
    // d[i][j] holds the edits between the first i letters of x and the first j of y; row 0 and
    // column 0 are pure removals or insertions.
    std::vector<std::vector<qsizetype>> d(n + 1, std::vector<qsizetype>(m + 1));
    for (qsizetype i = 0; i <= n; ++i)
        d[i][0] = i;
    for (qsizetype j = 0; j <= m; ++j)
        d[0][j] = j;
    for (qsizetype i = 1; i <= n; ++i)
        for (qsizetype j = 1; j <= m; ++j) {
            const qsizetype troca = x[i - 1] == y[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + troca});
            // This step makes a swap of neighbours cost one: "pnalo" against "plano" gives 1
            // instead of 2.
            if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}

} // namespace

// An empty typed word never gets a suggestion.
QString SugestaoNome(const QString& digitado, const QStringList& nomes, const QString& prefixo) {
    if (digitado.isEmpty())
        return {};
    QString melhor;
    qsizetype menor = 0;
    for (const QString& nome : nomes) {
        qsizetype distancia = Distancia(digitado, nome);
        // A typed start of a name with at least 3 letters counts as distance 1, so "rep" can
        // suggest "replicar".
        if (digitado.size() >= 3 && nome.startsWith(digitado, Qt::CaseInsensitive))
            distancia = std::min<qsizetype>(distancia, 1);
        // Short words need a closer match: "p" is not a typo of "plano".
        const qsizetype aceita = std::min<qsizetype>(2, (digitado.size() + 1) / 3);
        // The limit is 0 for one letter, 1 for two to four letters and 2 from five letters on;
        // because of the strict comparison, the first name in the list wins a tie.
        if (distancia <= aceita && (melhor.isEmpty() || distancia < menor)) {
            melhor = nome;
            menor = distancia;
        }
    }
    return melhor.isEmpty() ? QString()
                            : QStringLiteral(" (você quis dizer \"%1%2\"?)").arg(prefixo, melhor);
}

} // namespace zuk::cli
