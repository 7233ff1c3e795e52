#pragma once

#include <QColor>
#include <QWidget>

namespace zuk {

// A rectangle with rounded corners: the tiled background of a screen, or a box on it with a
// plain fill and a border.
class RetanguloArredondado : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double raio READ raio WRITE setRaio)
    Q_PROPERTY(bool ladrilhado READ ladrilhado WRITE setLadrilhado)
    Q_PROPERTY(QColor preenchimento READ preenchimento WRITE setPreenchimento)
    Q_PROPERTY(QColor borda READ borda WRITE setBorda)
public:
    explicit RetanguloArredondado(QWidget* parent = nullptr);

    double raio() const { return m_raio; }
    void setRaio(double r);
    bool ladrilhado() const { return m_ladrilhado; }
    void setLadrilhado(bool l);
    QColor preenchimento() const { return m_preenchimento; }
    void setPreenchimento(const QColor& c);
    QColor borda() const { return m_borda; }
    void setBorda(const QColor& c);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_raio = 12;
    bool m_ladrilhado = false;
    QColor m_preenchimento = Qt::transparent;
    QColor m_borda = Qt::transparent;
};

} // namespace zuk
