/*
 * Loads a game's draw file into a fixed in-memory table and writes the table back as one whole
 * file image. Loading sets every field that saving relies on, including the writable flag, so a
 * load has to come before any store or delete. Storing and deleting share one pattern: copy the
 * table, change it in memory, save, and put the copy back if the save fails. Queries number draws
 * from 1, while the record buffer counts bytes from 0.
 */
#include "draws/draw_table.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"

namespace zw {

std::uint8_t DrawTable::drawValue(int n, int i) const {
    if (n < 1 || n > drawCount || i < 0 || i >= recordSize) return 0;
    // With 7-byte records, byte 2 of draw 3 sits at 7 * 2 + 2 = 16.
    return records[std::size_t(recordSize) * (n - 1) + i];
}

bool isUnknown(const std::uint8_t* record, int recordSize) {
    for (int i = 0; i < recordSize; ++i)
        if (record[i] != 0) return false;
    return true;
}

bool DrawTable::isUnknown(int n) const {
    return n >= 1 && n <= drawCount && zw::isUnknown(draw(n), recordSize);
}

int DrawTable::lastKnownDraw(int n) const {
    // An n beyond the history starts at the newest draw; an n below 1 skips the loop and gives 0.
    for (n = std::min(n, drawCount); n >= 1; --n)
        if (!isUnknown(n)) return n;
    return 0;
}

void DrawTable::resetRange() {
    rangeLast = drawCount;
    // An empty table gets first 0 and last 0, so the count comes out as 1, the same as the member
    // defaults.
    rangeFirst = drawCount >= 1 ? 1 : 0;
    rangeCount = rangeLast - rangeFirst + 1;
}

static void decodeHeader(DrawTable& t, const std::string& data) {
    // Bytes past the end read as 0, so empty data decodes to shifts of 126, option set and state
    // 0.
    auto byte = [&](std::size_t i) -> unsigned {
        return i < data.size() ? std::uint8_t(data[i]) : 0;
    };
    t.printShiftX = byte(0) ? int(byte(0)) : 126;
    t.printShiftY = byte(1) ? int(byte(1)) : 126;
    const unsigned word = byte(2) | (byte(3) << 8);
    t.ticketOption = (word & 0x8000) == 0;
    t.ticketStateIndex = int(word & 0xFF);
}

DrawLoadResult loadDrawFile(DrawTable& t, const std::string& path, int recordSize) {
    t.records.fill(0);
    t.recordSize = recordSize;
    t.fileName = path;
    t.drawCount = 0;
    t.writable = true;
    t.createProblem.clear();
    DrawLoadResult result = DrawLoadResult::Loaded;
    std::string data;

    const std::int64_t size = fileSize(path);
    // A negative size alone does not mean "missing": a file that exists but cannot be measured
    // must not be replaced by a new one.
    if (size < 0 && !fileExists(path)) {
        // The explicit length keeps the two zero bytes, at which a plain C string would end.
        data = std::string("\x7E\x7E\0\0", 4);
        const Status created = writeFileAtomic(path, data);
        result = created ? DrawLoadResult::Created : DrawLoadResult::Missing;
        t.createProblem = created.why();
    } else if (size < 0) {
        result = DrawLoadResult::Unreadable;
    } else if ((size - 4) / recordSize > t.capacity()) {
        result = DrawLoadResult::TooLarge;
    } else {
        // Bounded read: the file may have grown since its size was taken.
        auto got = readFile(path, 4 + DrawTable::kBufferBytes);
        if (got)
            data = std::move(*got);
        else
            result = DrawLoadResult::Unreadable;
    }
    if (result == DrawLoadResult::Unreadable || result == DrawLoadResult::TooLarge) {
        t.writable = false;
        // Without data the steps below build an empty table with default header values.
        data.clear();
    }

    decodeHeader(t, data);
    const std::size_t payload = data.size() > 4 ? data.size() - 4 : 0;
    const std::size_t take = std::min<std::size_t>(payload, DrawTable::kBufferBytes);
    if (take) std::memcpy(t.records.data(), data.data() + 4, take);
    // Integer division drops an incomplete last record: 17 payload bytes at 7 per record give 2
    // draws.
    t.drawCount = std::min<int>(int(payload / recordSize), t.capacity());
    t.drawFileLoaded = true;
    t.resetRange();
    return result;
}

std::string encodeDrawFile(const DrawTable& t) {
    // Reverses decodeHeader: state 5 with the option off gives 0x8005, written as the bytes 05 80.
    const unsigned word = unsigned(t.ticketStateIndex & 0xFF) | (t.ticketOption ? 0u : 0x8000u);
    std::string out;
    out.reserve(4 + std::size_t(t.recordSize) * t.drawCount);
    out += char(t.printShiftX ? t.printShiftX : 126);
    out += char(t.printShiftY ? t.printShiftY : 126);
    out += char(word & 0xFF);
    out += char(word >> 8);
    out.append(reinterpret_cast<const char*>(t.records.data()),
               std::size_t(t.recordSize) * t.drawCount);
    return out;
}

namespace {

constexpr const char* kNotWritable =
    "Die Ziehungsdatei wird nicht gespeichert: sie konnte nicht gelesen werden.";

}  // namespace

Status saveDrawFile(const DrawTable& t) {
    if (!t.writable || t.fileName.empty()) return failure(kNotWritable);
    return writeFileAtomic(t.fileName, encodeDrawFile(t));
}

Status storeDraw(DrawTable& t, int n, const std::uint8_t* values, int count) {
    if (!t.writable) return failure(kNotWritable);
    // Draws have no gaps: with 10 stored, n may be 1 to 11, and 11 only while the capacity allows
    // it.
    if (n < 1 || n > t.drawCount + 1 || n > t.capacity())
        return failure("Die Ziehung " + std::to_string(n) + " kann nicht gespeichert werden.");
    // A save that fails (write-protected file, full disk) leaves the table as the file is.
    const DrawTable before = t;
    // A count below recordSize leaves the remaining bytes of the record as they were.
    count = std::clamp(count, 0, t.recordSize);
    std::memcpy(&t.records[std::size_t(t.recordSize) * (n - 1)], values, count);
    // Overwriting a stored draw leaves the range alone; only appending moves its end to the new
    // draw.
    if (n > t.drawCount) {
        t.drawCount = n;
        t.rangeLast = n;
        if (t.rangeFirst == 0) t.rangeFirst = 1;
        t.rangeCount = t.rangeLast - t.rangeFirst + 1;
    }
    Status saved = saveDrawFile(t);
    if (!saved) t = before;
    return saved;
}

Status deleteLastDraw(DrawTable& t) {
    if (!t.writable) return failure(kNotWritable);
    if (t.drawCount < 1) return failure("Es gibt keine Ziehung zum Löschen.");
    const DrawTable before = t;
    std::memset(&t.records[std::size_t(t.recordSize) * (t.drawCount - 1)], 0, t.recordSize);
    --t.drawCount;
    t.rangeLast = t.drawCount;
    t.rangeCount = t.rangeLast - t.rangeFirst + 1;
    Status saved = saveDrawFile(t);
    if (!saved) t = before;
    return saved;
}

void restoreBackups(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const std::string backup = name + ".bot";
        if (!fileExists(name) && fileExists(backup)) renameFile(backup, name);
    }
}

}  // namespace zw
