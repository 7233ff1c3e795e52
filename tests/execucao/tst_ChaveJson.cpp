// A refused row's key as the history keeps it: every value comes back exactly, whatever it
// holds (quotes, backslashes, control characters, non-ASCII, NULL, bytes that are no UTF-8).
#include "execucao/ChaveJson.h"

#include <QDate>
#include <QJsonDocument>
#include <QtTest>

using namespace zuk;
using db::FieldKind;

class TstChaveJson : public QObject {
    Q_OBJECT

private slots:
    // "lido" may differ in type from "valor": integers and dates come back as text, and bytes that
    // are valid UTF-8 come back as a QString. Bytes that are not UTF-8, and blobs, come back as
    // bytes.
    void voltaExata_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QVariant>("lido"); // what reading gives back
        const auto texto = [](const char* t) { return QVariant(QString::fromUtf8(t)); };
        QTest::newRow("text") << int(FieldKind::ftString) << texto("001") << texto("001");
        QTest::newRow("quotes and backslashes")
            << int(FieldKind::ftString) << texto("a\"b\\c'd") << texto("a\"b\\c'd");
        QTest::newRow("control characters")
            << int(FieldKind::ftString) << texto("a\tb\nc\x01") << texto("a\tb\nc\x01");
        QTest::newRow("non-ASCII")
            << int(FieldKind::ftString) << texto("São Paulo ção 😀") << texto("São Paulo ção 😀");
        QTest::newRow("empty text") << int(FieldKind::ftString) << texto("") << texto("");
        QTest::newRow("NULL") << int(FieldKind::ftString) << QVariant() << QVariant();
        QTest::newRow("text bytes, valid UTF-8")
            << int(FieldKind::ftString) << QVariant(QByteArray("ação")) << texto("ação");
        // The explicit length of 5 keeps the embedded zero byte and the "b" after it in the value.
        QTest::newRow("text bytes, not UTF-8")
            << int(FieldKind::ftString) << QVariant(QByteArray("a\xff\xfe\0b", 5))
            << QVariant(QByteArray("a\xff\xfe\0b", 5));
        QTest::newRow("binary") << int(FieldKind::ftBlob) << QVariant(QByteArray("\0\x01z", 3))
                                << QVariant(QByteArray("\0\x01z", 3));
        QTest::newRow("integer") << int(FieldKind::ftInteger) << QVariant(qlonglong(-42))
                                 << texto("-42");
        QTest::newRow("date") << int(FieldKind::ftDate) << QVariant(QDate(2026, 6, 15))
                              << texto("2026-06-15");
    }

    void voltaExata() {
        QFETCH(int, kind);
        QFETCH(QVariant, valor);
        QFETCH(QVariant, lido);
        // The second column's name holds a quote, so names must survive the round trip too. The
        // first column shows that order is kept.
        const std::vector<ValorChave> chave{
            {QStringLiteral("EMPRESA"), FieldKind::ftString, QVariant(QStringLiteral("001"))},
            {QStringLiteral("COL\"UNA"), static_cast<FieldKind>(kind), valor}};
        const QString json = ChaveEmJson(chave);
        QJsonParseError erro;
        // The text must be well-formed JSON on its own, apart from whether ChaveDeJson can read
        // it.
        QJsonDocument::fromJson(json.toUtf8(), &erro);
        QCOMPARE(erro.error, QJsonParseError::NoError);

        const std::vector<ColunaChave> volta = ChaveDeJson(json);
        QCOMPARE(volta.size(), size_t(2));
        QCOMPARE(volta[0].coluna, QStringLiteral("EMPRESA"));
        QCOMPARE(volta[1].coluna, QStringLiteral("COL\"UNA"));
        // Null state and type are compared separately so that a QString returned where bytes were
        // expected fails even when the contents look alike.
        QCOMPARE(volta[1].valor.isNull(), lido.isNull());
        QCOMPARE(volta[1].valor.typeId(), lido.typeId());
        QCOMPARE(volta[1].valor, lido);
    }
};

QTEST_GUILESS_MAIN(TstChaveJson)
#include "tst_ChaveJson.moc"
