// Real ISO 9660 images for tests, made by xorriso from files written here, and what xorriso
// itself reports about the files inside them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tesselor::testing {

struct IsoMember {
  std::string name;  // an ISO 9660 level-1 name: upper case, 8.3
  std::vector<uint8_t> bytes;
};

// Writes the members into `stagingDirectory` and builds `imagePath` from it with
// `xorriso -as mkisofs`; `systemArea`, when not empty, becomes the first 32 KB of the image
// (where a Mega-CD disc keeps its boot header). Throws when xorriso fails.
void BuildIsoImage(const std::string& imagePath, const std::string& stagingDirectory,
                   const std::vector<IsoMember>& members,
                   const std::vector<uint8_t>& systemArea = {});

struct IsoReportedFile {
  std::string path;  // as xorriso shows it, e.g. "/R11A__.MMD"
  uint64_t startSector = 0;
  uint64_t size = 0;
};

// xorriso's report of every file's first sector and size (`-find / -exec report_lba`).
std::vector<IsoReportedFile> ReportIsoFiles(const std::string& imagePath);

// The bytes of the file at `isoPath` (e.g. "/R11A__.MMD") as xorriso extracts them.
std::vector<uint8_t> ExtractIsoFile(const std::string& imagePath, const std::string& isoPath,
                                    const std::string& scratchDirectory);

}  // namespace tesselor::testing
