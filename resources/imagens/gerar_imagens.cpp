// Draws the pictures of the window (logo, icons, background tile) into PNG files of this
// folder, and the program's icon in the desktop's sizes (resources/icones/NxN/zuk.png) and as a
// Windows icon (resources/icones/zuk.ico). They are committed; run this again only to change a
// picture:
//   g++ -std=c++20 -fPIC gerar_imagens.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/gerar
//   QT_QPA_PLATFORM=offscreen /tmp/gerar resources/imagens
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace {

const QColor kAzul(0x1F, 0x5F, 0x9F);
const QColor kAzulClaro(0x4A, 0x90, 0xD9);
const QColor kLaranja(0xF0, 0x8A, 0x24);
const QColor kCinza(0x6B, 0x6B, 0x6B);

// Every drawing works in a 100×100 unit space, and k = lado/100 scales it to the requested square,
// e.g. 0.64 for the 64 px database icon. The image starts transparent, and the painter is ended
// before the image is returned so every stroke is in it.
QImage Desenhar(int lado, const std::function<void(QPainter&, double)>& desenhar) {
    QImage img(lado, lado, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    desenhar(p, lado / 100.0);
    p.end();
    return img;
}

// The file format follows the extension of nome.
void Salvar(const QString& pasta, const QString& nome, int lado,
            const std::function<void(QPainter&, double)>& desenhar) {
    Desenhar(lado, desenhar).save(QDir(pasta).filePath(nome));
}

// The logo: a rounded blue square with two arrows chasing each other (one database kept in
// step with another) and the letters ZUK.
void Logo(QPainter& p, double k) {
    // The gradient runs from top to bottom, light blue to dark, over the full 100-unit height.
    QLinearGradient g(0, 0, 0, 100 * k);
    g.setColorAt(0, kAzulClaro);
    g.setColorAt(1, kAzul);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(4 * k, 4 * k, 92 * k, 92 * k), 20 * k, 20 * k);
    QPen arco(kLaranja, 7 * k, Qt::SolidLine, Qt::RoundCap);
    p.setPen(arco);
    p.setBrush(Qt::NoBrush);
    QRectF r(16 * k, 14 * k, 68 * k, 68 * k);
    // Qt arc angles are in sixteenths of a degree, counterclockwise from three o'clock. One arc
    // covers 30°–150° and the other 210°–330°, leaving two 60° gaps.
    p.drawArc(r, 30 * 16, 120 * 16);
    p.drawArc(r, 210 * 16, 120 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kLaranja);
    // Draws a triangle whose tip lies 9 units from c along ang and whose other corners lie 7 units
    // away at ±2.3 radians, behind c. y is negated because screen y grows downward while the
    // angles turn counterclockwise.
    auto ponta = [&](QPointF c, double ang) {
        QPainterPath t;
        const double a = ang * M_PI / 180;
        auto pt = [&](double d, double da) {
            return c + QPointF(std::cos(a + da) * d, -std::sin(a + da) * d);
        };
        t.moveTo(pt(9 * k, 0));
        t.lineTo(pt(7 * k, 2.3));
        t.lineTo(pt(7 * k, -2.3));
        t.closeSubpath();
        p.drawPath(t);
    };
    const QPointF centro = r.center();
    const double raio = 34 * k;
    // Each head sits at the end of an arc (150° and 330° on the 34-unit radius) and points along
    // the tangent 90° further on (240° and 60°), so both arrows turn the same way.
    ponta(centro + QPointF(std::cos(150 * M_PI / 180) * raio, -std::sin(150 * M_PI / 180) * raio),
          240);
    ponta(centro + QPointF(std::cos(330 * M_PI / 180) * raio, -std::sin(330 * M_PI / 180) * raio),
          60);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(int(30 * k));
    p.setFont(f);
    p.setPen(Qt::white);
    // The text box is 96 units tall, so the letters are centred slightly above the square's
    // middle.
    p.drawText(QRectF(0, 0, 100 * k, 96 * k), Qt::AlignCenter, QStringLiteral("ZUK"));
}

void Banco(QPainter& p, double k) {
    p.setPen(QPen(kAzul.darker(130), 3 * k));
    // Tiers are painted bottom first so each higher one covers the top of the one below, and the
    // topmost (i == 0) is lighter. Each body runs down 22 units, closes with the lower half of an
    // ellipse, and has its top disc drawn over it afterwards. With y from 22 to 66, the lowest
    // curve reaches 98.
    for (int i = 2; i >= 0; --i) {
        const double y = 22 * k + i * 22 * k;
        p.setBrush(i == 0 ? kAzulClaro.lighter(120) : kAzulClaro);
        QPainterPath corpo;
        corpo.moveTo(18 * k, y);
        corpo.lineTo(18 * k, y + 22 * k);
        corpo.arcTo(QRectF(18 * k, y + 12 * k, 64 * k, 20 * k), 180, 180);
        corpo.lineTo(82 * k, y);
        corpo.closeSubpath();
        p.drawPath(corpo);
        p.drawEllipse(QRectF(18 * k, y - 10 * k, 64 * k, 20 * k));
    }
}

void Calendario(QPainter& p, double k) {
    p.setPen(QPen(kCinza, 3 * k));
    p.setBrush(Qt::white);
    // A white page, then a red header band of the same width, then two grey rings crossing the top
    // edge.
    p.drawRoundedRect(QRectF(12 * k, 18 * k, 76 * k, 70 * k), 8 * k, 8 * k);
    p.setBrush(QColor(0xD9, 0x3F, 0x3F));
    p.drawRoundedRect(QRectF(12 * k, 18 * k, 76 * k, 20 * k), 8 * k, 8 * k);
    p.setBrush(kCinza);
    p.drawRoundedRect(QRectF(28 * k, 8 * k, 8 * k, 18 * k), 3 * k, 3 * k);
    p.drawRoundedRect(QRectF(64 * k, 8 * k, 8 * k, 18 * k), 3 * k, 3 * k);
    p.setPen(Qt::NoPen);
    p.setBrush(kAzul);
    // Three rows of four day blocks, 16 units apart across and 13 units apart down.
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 4; ++c)
            p.drawRect(QRectF((20 + c * 16) * k, (46 + l * 13) * k, 10 * k, 8 * k));
}

void Engrenagem(QPainter& p, double k) {
    // Moving the origin to the centre makes each rotate turn about the middle, and save/restore
    // keeps the 45° steps from adding up across teeth.
    p.translate(50 * k, 50 * k);
    p.setPen(Qt::NoPen);
    p.setBrush(kCinza);
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.rotate(i * 45);
        p.drawRoundedRect(QRectF(-8 * k, -46 * k, 16 * k, 20 * k), 3 * k, 3 * k);
        p.restore();
    }
    // The body (radius 32) covers the inner ends of the teeth, which start at radius 26.
    p.drawEllipse(QPointF(0, 0), 32 * k, 32 * k);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0, 0), 13 * k, 13 * k);
}

void Controles(QPainter& p, double k) {
    const double xs[3] = {25, 50, 75};
    const double ys[3] = {62, 30, 50};
    for (int i = 0; i < 3; ++i) {
        // The pen is set again in each pass because the knob's outline pen replaces it.
        p.setPen(QPen(kCinza, 6 * k, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(xs[i] * k, 12 * k), QPointF(xs[i] * k, 88 * k));
        p.setPen(QPen(kAzul.darker(130), 2 * k));
        p.setBrush(kAzulClaro);
        p.drawRoundedRect(QRectF((xs[i] - 10) * k, (ys[i] - 7) * k, 20 * k, 14 * k), 4 * k, 4 * k);
    }
}

void Parar(QPainter& p, double k) {
    QPainterPath oct;
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5° puts flat edges at the top, bottom and sides; the eight vertices lie
        // 44 units from the centre.
        const double a = (22.5 + i * 45) * M_PI / 180;
        const QPointF pt(50 * k + std::cos(a) * 44 * k, 50 * k + std::sin(a) * 44 * k);
        i == 0 ? oct.moveTo(pt) : oct.lineTo(pt);
    }
    oct.closeSubpath();
    p.setPen(QPen(Qt::white, 4 * k));
    p.setBrush(QColor(0xC8, 0x2A, 0x2A));
    p.drawPath(oct);
    p.setPen(QPen(Qt::white, 10 * k, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(34 * k, 34 * k), QPointF(66 * k, 66 * k));
    p.drawLine(QPointF(66 * k, 34 * k), QPointF(34 * k, 66 * k));
}

void Suporte(QPainter& p, double k) {
    p.setPen(QPen(kAzul.darker(120), 3 * k));
    p.setBrush(kAzulClaro);
    QPainterPath balao;
    balao.addRoundedRect(QRectF(8 * k, 12 * k, 84 * k, 58 * k), 16 * k, 16 * k);
    QPainterPath rabo;
    rabo.moveTo(26 * k, 66 * k);
    rabo.lineTo(20 * k, 90 * k);
    rabo.lineTo(44 * k, 68 * k);
    rabo.closeSubpath();
    // Uniting the balloon and tail draws a single outline, with no stroke across the joint.
    p.drawPath(balao.united(rabo));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(int(40 * k));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(8 * k, 12 * k, 84 * k, 58 * k), Qt::AlignCenter, QStringLiteral("?"));
}

// A soft tile: light grey with a faint diagonal weave, seamless at its edges.
void Fundo(const QString& pasta) {
    const int lado = 48;
    // RGB32 has no alpha channel, so the tile is opaque.
    QImage img(lado, lado, QImage::Format_RGB32);
    img.fill(QColor(0xF2, 0xF4, 0xF7));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xE4, 0xE8, 0xEE), 2));
    // Lines are 12 px apart, and because 48 is a multiple of 12, each stripe leaving one edge
    // meets a stripe entering the opposite edge when tiled. d runs from -48 to 96 so that the
    // lines shifted left still cover the whole square.
    for (int d = -lado; d <= 2 * lado; d += 12) {
        p.drawLine(d, 0, d + lado, lado);
        p.drawLine(d - lado, 0, d, lado);
    }
    p.end();
    img.save(QDir(pasta).filePath(QStringLiteral("fundo.png")));
}

// Writes low byte first (little-endian), as the ICO format stores its fields; Le32 writes the low
// 16 bits, then the high 16.
void Le16(QByteArray& b, int v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

void Le32(QByteArray& b, qint64 v) {
    Le16(b, int(v & 0xFFFF));
    Le16(b, int((v >> 16) & 0xFFFF));
}

// The logo drawn at each size (not scaled from one picture, so the small ones stay sharp). The
// .ico holds PNG-compressed images, which Windows reads since Vista; Qt writes one image per
// .ico, so the directory is assembled here.
void Icones(const QString& pasta) {
    // Icons go to the sibling folder icones, with one NxN subfolder per size, created as needed.
    const QDir icones(QDir(pasta).filePath(QStringLiteral("../icones")));
    QList<QByteArray> pngs;
    const QList<int> ladosIco{16, 24, 32, 48, 64, 128, 256};
    for (int lado : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage img = Desenhar(lado, Logo);
        const QString nome = QStringLiteral("%1x%1").arg(lado);
        icones.mkpath(nome);
        img.save(icones.filePath(nome + QStringLiteral("/zuk.png")));
        // The 22 px size is saved as a PNG but left out of the .ico, so pngs pairs index by index
        // with ladosIco, whose sizes are in the same ascending order.
        if (ladosIco.contains(lado)) {
            QByteArray png;
            QBuffer buf(&png);
            buf.open(QIODevice::WriteOnly);
            img.save(&buf, "PNG");
            pngs.append(png);
        }
    }
    QByteArray ico;
    // The header holds a reserved 0, type 1 (icon) and the image count.
    Le16(ico, 0);
    Le16(ico, 1);
    Le16(ico, int(pngs.size()));
    // Image data starts after the 6-byte header and the 16-byte entries, so with 7 images the
    // first offset is 118, and each next one moves on by the previous PNG's size.
    qint64 deslocamento = 6 + 16 * pngs.size();
    for (int i = 0; i < pngs.size(); ++i) {
        const int lado = ladosIco[i];
        // Width and height are single bytes, where 0 means 256; they are followed by colour count
        // 0, reserved 0, 1 plane and 32 bits per pixel.
        ico.append(char(lado >= 256 ? 0 : lado));
        ico.append(char(lado >= 256 ? 0 : lado));
        ico.append(char(0));
        ico.append(char(0));
        Le16(ico, 1);
        Le16(ico, 32);
        Le32(ico, pngs[i].size());
        Le32(ico, deslocamento);
        deslocamento += pngs[i].size();
    }
    // The PNGs are appended in directory order, matching the offsets just written.
    for (const QByteArray& png : pngs)
        ico.append(png);
    QFile arquivo(icones.filePath(QStringLiteral("zuk.ico")));
    if (arquivo.open(QIODevice::WriteOnly))
        arquivo.write(ico);
}

} // namespace

int main(int argc, char** argv) {
    // A QGuiApplication is needed for fonts and painting; the output folder defaults to the
    // current one.
    QGuiApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    Salvar(pasta, QStringLiteral("logo.png"), 192, Logo);
    Salvar(pasta, QStringLiteral("banco.png"), 64, Banco);
    Salvar(pasta, QStringLiteral("calendario.png"), 96, Calendario);
    Salvar(pasta, QStringLiteral("engrenagem.png"), 96, Engrenagem);
    Salvar(pasta, QStringLiteral("controles.png"), 96, Controles);
    Salvar(pasta, QStringLiteral("parar.png"), 64, Parar);
    Salvar(pasta, QStringLiteral("suporte.png"), 96, Suporte);
    Fundo(pasta);
    Icones(pasta);
    return 0;
}
