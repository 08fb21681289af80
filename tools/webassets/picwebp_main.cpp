// SPDX-License-Identifier: GPL-2.0-or-later
// Writes every bitmap of a folder as a lossless WebP of the same pixels into
// another folder, for the browser version, and decodes each back to prove
// nothing changed: the page must draw exactly what the desktop draws.
//   picwebp <cwebp> <dwebp> <bitmap folder> <webp folder>
// Lossless WebP at its strongest setting is the smallest lossless form the
// browsers decode: about a third smaller than the best PNG for the courses.
#include <QColorSpace>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

namespace {

// Plain 8-bit RGB, no alpha and no colour profile: what the desktop's frame holds.
QImage readPixels(const QString& path) {
    QImage image(path);
    if (image.isNull()) return image;
    image.setColorSpace(QColorSpace());
    return image.convertToFormat(QImage::Format_RGB32);
}

QStringList encoderArguments(const QString& png, const QString& webp) {
    return {"-quiet", "-lossless", "-z", "9", "-exact", "-metadata", "none", png, "-o", webp};
}

bool finishedWell(QProcess& process, const QString& program, const QStringList& arguments) {
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::cerr << "picwebp: " << program.toStdString() << " " << arguments.join(' ').toStdString() << " failed\n";
        return false;
    }
    return true;
}

bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    return finishedWell(process, program, arguments);
}

struct Tools {
    QString cwebp;
    QString dwebp;
    QString scratch;  // a folder for the in-between files
};

// One picture on its way: the bitmap's pixels as a PNG (which cwebp reads),
// encoded as a lossless WebP at the strongest compression.
struct Conversion {
    QString from;
    QString to;
    QImage pixels;
    QString png;
    QStringList arguments;
    std::unique_ptr<QProcess> encoder;
};

bool start(const Tools& tools, Conversion& job, int number) {
    job.pixels = readPixels(job.from);
    if (job.pixels.isNull()) {
        std::cerr << "picwebp: cannot read " << job.from.toStdString() << "\n";
        return false;
    }
    job.png = tools.scratch + "/" + QString::number(number) + ".png";
    if (!QImageWriter(job.png, "png").write(job.pixels)) {
        std::cerr << "picwebp: cannot write " << job.png.toStdString() << "\n";
        return false;
    }
    job.arguments = encoderArguments(job.png, job.to);
    job.encoder = std::make_unique<QProcess>();
    job.encoder->setProcessChannelMode(QProcess::ForwardedChannels);
    job.encoder->start(tools.cwebp, job.arguments);
    return true;
}

// The WebP decoded again, as a PPM, holds the bitmap's pixels.
bool finish(const Tools& tools, Conversion& job, int number) {
    if (!finishedWell(*job.encoder, tools.cwebp, job.arguments)) return false;
    const QString ppm = tools.scratch + "/" + QString::number(number) + ".ppm";
    if (!run(tools.dwebp, {"-quiet", job.to, "-ppm", "-o", ppm})) return false;
    if (readPixels(ppm) != job.pixels) {
        std::cerr << "picwebp: " << job.to.toStdString() << " does not hold the pixels of " << job.from.toStdString()
                  << "\n";
        return false;
    }
    return true;
}

// The strongest setting takes half a minute a course: as many at once as
// the machine has cores.
bool convertAll(const Tools& tools, std::vector<Conversion>& jobs) {
    const size_t atOnce = static_cast<size_t>(std::max(1, QThread::idealThreadCount()));
    for (size_t first = 0; first < jobs.size(); first += atOnce) {
        const size_t end = std::min(jobs.size(), first + atOnce);
        for (size_t i = first; i < end; ++i)
            if (!start(tools, jobs[i], static_cast<int>(i))) return false;
        for (size_t i = first; i < end; ++i)
            if (!finish(tools, jobs[i], static_cast<int>(i))) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::cerr << "usage: picwebp <cwebp> <dwebp> <bitmap folder> <webp folder>\n";
        return 2;
    }
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::cerr << "picwebp: cannot make a temporary folder\n";
        return 1;
    }
    const Tools tools{QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), scratch.path()};
    const QDir from(QString::fromLocal8Bit(argv[3]));
    const QDir to(QString::fromLocal8Bit(argv[4]));
    if (!QDir().mkpath(to.path())) {
        std::cerr << "picwebp: cannot make " << argv[4] << "\n";
        return 1;
    }
    const QStringList bitmaps = from.entryList({"*.bmp"}, QDir::Files, QDir::Name);
    if (bitmaps.isEmpty()) {
        std::cerr << "picwebp: no bitmaps in " << argv[3] << "\n";
        return 1;
    }
    std::vector<Conversion> jobs;
    for (const QString& name : bitmaps) {
        jobs.push_back({from.filePath(name), to.filePath(name.left(name.size() - 4) + ".webp"), {}, {}, {}, {}});
    }
    return convertAll(tools, jobs) ? 0 : 1;
}
