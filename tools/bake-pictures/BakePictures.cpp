// Build tool: draws SVG pictures at fixed sizes into a C++ source of pixel arrays (see
// pages/common/BakedPictures.h).
//   bake-pictures OUT.cpp RESOURCE-PREFIX FILE.svg=16n,32n,32d ...
// n is the normal picture, d the disabled one; the resource name is the prefix and the file's
// name (":/pictures/tool-new.svg").
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>

#include "pages/common/SvgPictureRender.h"
#include "storage/FileErrors.h"
#include "storage/FileSave.h"

namespace {

struct TVariant {
    int size = 0;
    bool disabled = false;
};

bool ParseVariants(const QString& text, QList<TVariant>& out) {
    for (const QString& item : text.split(',')) {
        TVariant v;
        bool ok = false;
        v.size = item.left(item.size() - 1).toInt(&ok);
        const QChar kind = item.isEmpty() ? QChar() : item.back();
        if (!ok || v.size < 1 || v.size > 256 || (kind != 'n' && kind != 'd'))
            return false;
        v.disabled = kind == 'd';
        out.append(v);
    }
    return true;
}

QByteArray PixelArray(const QString& name, const QImage& image) {
    QByteArray text = "const std::uint32_t " + name.toLatin1() + "[] = {";
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        text += "\n   ";
        for (int x = 0; x < image.width(); ++x)
            text += " 0x" + QByteArray::number(line[x], 16).rightJustified(8, '0') + ",";
    }
    return text + "\n};\n";
}

int Fail(const QString& message) {
    std::fprintf(stderr, "bake-pictures: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4)
        return Fail("usage: bake-pictures OUT.cpp RESOURCE-PREFIX FILE.svg=16n,32d ...");
    QByteArray arrays;
    QByteArray table;
    int count = 0;
    for (const QString& spec : args.mid(3)) {
        const int eq = spec.lastIndexOf('=');
        QList<TVariant> variants;
        if (eq < 0 || !ParseVariants(spec.mid(eq + 1), variants))
            return Fail("bad picture: " + spec);
        const QString file = spec.left(eq);
        if (!QFileInfo(file).isFile())
            return Fail("no such picture: " + file);
        // The name goes into a C++ string literal as it is.
        static const QRegularExpression plainName("^[a-z0-9][a-z0-9.-]*$");
        if (!plainName.match(QFileInfo(file).fileName()).hasMatch())
            return Fail("a picture's name holds only a-z, 0-9, '.' and '-': " + file);
        const QString resource = args[2] + '/' + QFileInfo(file).fileName();
        for (const TVariant& v : variants) {
            const QImage image = sfk::RenderSvgPicture(file, QSize(v.size, v.size), v.disabled);
            const QString name = QStringLiteral("P%1").arg(count++);
            arrays += PixelArray(name, image);
            table += "    {u\"" + resource.toUtf8() + "\", " + QByteArray::number(v.size) + ", " +
                     (v.disabled ? "true" : "false") + ", " + name.toLatin1() + "},\n";
        }
    }
    const QByteArray text =
        "// Drawn by tools/bake-pictures from the SVG pictures at build time.\n"
        "#include \"pages/common/BakedPictures.h\"\n\nnamespace sfk {\nnamespace {\n\n" +
        arrays + "\nconst TBakedPicture Table[] = {\n" + table + "};\n\n} // namespace\n\n" +
        "std::span<const TBakedPicture> BakedPictures() {\n    return Table;\n}\n\n"
        "} // namespace sfk\n";
    try {
        sfk::SaveFileReplacing(
            args[1].toStdString(),
            std::span(reinterpret_cast<const uint8_t*>(text.constData()), size_t(text.size())));
    } catch (const sfk::EFileError& e) {
        return Fail(QString::fromStdString(e.what()));
    }
    return 0;
}
