/*
 * Builds a dialog with two read-only tables: counts per table from the replication result, then
 * the refused rows read back from the destination's history by run number. CriarTabela and Celula
 * build the tables and their cells, and TextoTabela turns each table into tab-separated text that
 * copiar joins and puts on the clipboard. A missing run number, a failed history read or more than
 * kMaximoLinhas rows yields one wrapped warning label under the second table.
 */
#include "DialogoFalhas.h"

#include "core/Falhas.h"
#include "core/uConfiguracao.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zuk {

namespace {

// Rows are set later by setRowCount, and the columns come from the titles. Cells are not editable,
// clicks select whole rows and the last column stretches.
QTableWidget* CriarTabela(QWidget* pai, const char* nome, const QStringList& titulos) {
    auto* t = new QTableWidget(0, static_cast<int>(titulos.size()), pai);
    t->setObjectName(QLatin1String(nome));
    t->setHorizontalHeaderLabels(titulos);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Numbers are right-aligned so the counts line up, and the table takes ownership of the new item.
void Celula(QTableWidget* t, int linha, int coluna, const QString& texto, bool numero = false) {
    auto* item = new QTableWidgetItem(texto);
    if (numero)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(linha, coluna, item);
}

// The table's cells, a line per row, tab between columns, the titles first.
QString TextoTabela(const QTableWidget* t) {
    QStringList linhas;
    QStringList titulos;
    for (int c = 0; c < t->columnCount(); ++c)
        titulos << t->horizontalHeaderItem(c)->text();
    linhas << titulos.join(QLatin1Char('\t'));
    for (int l = 0; l < t->rowCount(); ++l) {
        QStringList celulas;
        for (int c = 0; c < t->columnCount(); ++c)
            celulas << (t->item(l, c) ? t->item(l, c)->text() : QString());
        linhas << celulas.join(QLatin1Char('\t'));
    }
    // Example: titles Tabela and Lidas with one row (A, 5) give two lines, "Tabela, tab, Lidas"
    // and "A, tab, 5", each ending in a newline. Together with the newline that textoCopiado adds,
    // this leaves a blank line between the two tables.
    return linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

DialogoFalhas::DialogoFalhas(const ResultadoReplicacao& resultado, qint64 execucao, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("dlgFalhas"));
    setWindowTitle(QStringLiteral("ZUK - falhas da replicação"));
    resize(860, 560);
    auto* corpo = new QVBoxLayout(this);

    auto* resumo =
        new QLabel(QStringLiteral("A replicação terminou com %1 falha(s) de gravação. Por tabela:")
                       .arg(resultado.falhas),
                   this);
    corpo->addWidget(resumo);
    m_tabelas =
        CriarTabela(this, "tblTabelas",
                    {QStringLiteral("Tabela"), QStringLiteral("Lidas"), QStringLiteral("Inseridas"),
                     QStringLiteral("Atualizadas"), QStringLiteral("Falhas")});
    // Each entry of resultado.tabelas gets one row, in the same order.
    m_tabelas->setRowCount(static_cast<int>(resultado.tabelas.size()));
    for (int l = 0; l < m_tabelas->rowCount(); ++l) {
        const ContagemTabela& c = resultado.tabelas[static_cast<size_t>(l)];
        Celula(m_tabelas, l, 0, c.nomeTabela);
        Celula(m_tabelas, l, 1, QString::number(c.lidas), true);
        Celula(m_tabelas, l, 2, QString::number(c.inseridas), true);
        Celula(m_tabelas, l, 3, QString::number(c.atualizadas), true);
        Celula(m_tabelas, l, 4, QString::number(c.falhas), true);
    }
    m_tabelas->resizeColumnsToContents();
    corpo->addWidget(m_tabelas, 1);

    auto* titulo = new QLabel(QStringLiteral("Linhas recusadas e limpezas que falharam:"), this);
    corpo->addWidget(titulo);
    m_falhas = CriarTabela(this, "tblFalhas",
                           {QStringLiteral("Tabela"), QStringLiteral("Operação"),
                            QStringLiteral("Chave"), QStringLiteral("Mensagem do banco")});
    QString aviso;
    std::vector<FalhaRegistrada> falhas;
    // A run number of zero or less means the run was not recorded, so the history is not queried.
    if (execucao <= 0) {
        aviso = QStringLiteral("Esta execução não pôde ser registrada no histórico do banco de "
                               "destino: as linhas recusadas não podem ser listadas.");
    } else {
        // Any exception from the read becomes the warning; the list stays empty and the dialog
        // still opens.
        try {
            falhas = LerFalhas(ConexaoDestino(), execucao);
        } catch (...) {
            aviso = QStringLiteral("Não foi possível ler as linhas recusadas do histórico do "
                                   "banco de destino: %1")
                        .arg(MensagemDaFalha(std::current_exception()));
        }
    }
    const int mostradas = static_cast<int>(std::min<size_t>(falhas.size(), kMaximoLinhas));
    // This is reached only after a successful read, so it never replaces the read-failure warning.
    // Example: with 12000 refused rows, 10000 are shown and the run number is given for the
    // command-line listing.
    if (falhas.size() > static_cast<size_t>(kMaximoLinhas))
        aviso = QStringLiteral("Mostrando as primeiras %1 de %2; todas: zukcli falhas --execucao "
                               "%3")
                    .arg(kMaximoLinhas)
                    .arg(falhas.size())
                    .arg(execucao);
    m_falhas->setRowCount(mostradas);
    for (int l = 0; l < mostradas; ++l) {
        const FalhaRegistrada& f = falhas[static_cast<size_t>(l)];
        Celula(m_falhas, l, 0, f.NomeTabela);
        Celula(m_falhas, l, 1, f.operacao);
        // Uses detalhe when it is set, otherwise the key as formatted by TextoChave.
        Celula(m_falhas, l, 2, f.detalhe.isEmpty() ? TextoChave(f.chave) : f.detalhe);
        Celula(m_falhas, l, 3, f.mensagem);
    }
    m_falhas->resizeColumnsToContents();
    // With stretch 2 against the counts table's 1, the refused rows get twice the extra height.
    corpo->addWidget(m_falhas, 2);
    if (!aviso.isEmpty()) {
        auto* rotulo = new QLabel(aviso, this);
        rotulo->setObjectName(QStringLiteral("lblAvisoFalhas"));
        rotulo->setWordWrap(true);
        corpo->addWidget(rotulo);
    }

    auto* botoes = new QDialogButtonBox(this);
    QPushButton* copiar = botoes->addButton(QStringLiteral("Copiar"), QDialogButtonBox::ActionRole);
    copiar->setObjectName(QStringLiteral("btnCopiar"));
    QPushButton* fechar = botoes->addButton(QStringLiteral("Fechar"), QDialogButtonBox::AcceptRole);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    // As the default button it closes the dialog on Enter; Copiar copies without closing.
    fechar->setDefault(true);
    connect(copiar, &QPushButton::clicked, this, &DialogoFalhas::copiar);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    corpo->addWidget(botoes);
}

QString DialogoFalhas::textoCopiado() const {
    return TextoTabela(m_tabelas) + QLatin1Char('\n') + TextoTabela(m_falhas);
}

void DialogoFalhas::copiar() {
    QGuiApplication::clipboard()->setText(textoCopiado());
}

} // namespace zuk
