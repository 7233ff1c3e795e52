#pragma once

#include "execucao/LeituraHistorico.h"
#include "replication/uReplicacaoLogica.h"

#include <QDialog>

#include <vector>

class QTableWidget;

namespace zuk {

// After the closing message of a run with refused rows or failed clean-ups: per table the rows
// read, inserted, updated and refused, then each refused row with its key and the database's
// message, read back from the destination's history; "Copiar" puts both lists on the
// clipboard as tab-separated text.
class DialogoFalhas : public QDialog {
    Q_OBJECT
public:
    // `execucao`: the run's number in the history (0: not recorded, the rows are not listed).
    DialogoFalhas(const ResultadoReplicacao& resultado, qint64 execucao, QWidget* parent = nullptr);

    // What "Copiar" copies.
    QString textoCopiado() const;

    // The refused rows listed at most; the rest are told, not shown.
    static constexpr int kMaximoLinhas = 10000;

private:
    void copiar();

    QTableWidget* m_tabelas;
    QTableWidget* m_falhas;
};

} // namespace zuk
