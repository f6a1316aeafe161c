#pragma once
// A row store of one game on the fake platform, in a fresh working directory.

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "rows/row_context.h"
#include "support/fake_platform.h"
#include "support/scoped_working_dir.h"
#include "support/temp_dir.h"

namespace zw {

class RowsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(cwd_.emplace(dir.path()).entered()); }
    void TearDown() override { cwd_.reset(); }

    void setGame(GameId id) { game = deriveGame(id); }
    // Appends a row; values in position order (six numbers, or five and two extra numbers, or
    // six and the Glückszahl).
    void addRow(std::initializer_list<int> values) {
        const int r = ++rows.rowCount;
        int p = 0;
        for (int v : values) rows.setValue(r, p++, std::uint8_t(v));
    }
    std::vector<int> row(int r) const {
        std::vector<int> v;
        for (int p = 0; p < rowColumns(game); ++p) v.push_back(rows.value(r, p));
        return v;
    }
    std::string bytesOf(const std::string& name) {
        return readFile(dir.file(name)).value_or("<none>");
    }

    TempDir dir;
    FakePlatform fake;
    Ui ui{fake};
    CurrentGame game = deriveGame(GameId::Lotto);
    RowStore rows;
    std::string fileName;
    RowContext ctx{ui, game, rows, fileName};

private:
    std::optional<ScopedWorkingDir> cwd_;
};

}  // namespace zw
