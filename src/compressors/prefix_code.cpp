// Package-merge as the coin collector's problem: symbol i owns one coin of face value 2^-d for
// each depth d = 1..maxLength, each costing weight[i]. A set of coins worth exactly
// n - 1 + 2^-reserved gives every symbol a length equal to its number of coins, with the Kraft
// sum at most 1 - 2^-reserved; the cheapest such set is the optimal code. Coins are bought from
// the smallest value up: where the target has a bit of that value the cheapest item is taken,
// the rest are paired into items of the next value.
//
// What is bought at each depth is a prefix of that depth's merged list (the cheapest item, then
// the pairs that were bought as packages one depth up), and the coins in a prefix are the
// cheapest symbols. So each depth only records which of its items are coins, and the lengths
// are counted back from the top without building the packages' trees.
#include "compressors/prefix_code.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>

namespace tesselor::compressors {
namespace {

constexpr unsigned kLongestSupported = 16;

class PackageMerge {
 public:
  // Sets up the coins for `weights`, reusing the buffers of the previous call.
  void Reset(std::span<const uint64_t> weights, unsigned maxLength) {
    maxLength_ = maxLength;
    order_.resize(weights.size());
    // Among equal weights the later symbol is bought first, so earlier symbols get the
    // shorter codes. Weights that never grow are in that order backwards, with no sort.
    const bool falling = std::is_sorted(weights.begin(), weights.end(), std::greater<>());
    for (std::size_t i = 0; i < weights.size(); ++i) {
      order_[i] = static_cast<int>(falling ? weights.size() - 1 - i : i);
    }
    if (!falling) {
      std::sort(order_.begin(), order_.end(), [&](int a, int b) {
        return weights[a] != weights[b] ? weights[a] < weights[b] : a > b;
      });
    }
    sorted_.clear();
    for (int symbol : order_) sorted_.push_back(weights[symbol]);
    // Every flag that is read is written by the merge first.
    isCoin_.resize(Stride() * maxLength);
  }

  // Buys coins worth `target` units of 2^-maxLength; false when they do not suffice.
  bool Buy(uint64_t target) {
    target_ = target;
    packages_.clear();
    for (unsigned depth = maxLength_; depth >= 1; --depth) {
      MergeWithCoins(packages_, depth, items_);
      const std::size_t first = Bit(depth);
      if (first && items_.empty()) return false;
      packages_.clear();
      for (std::size_t i = first; i + 1 < items_.size(); i += 2) {
        packages_.push_back(items_[i] + items_[i + 1]);
      }
    }
    return packages_.size() >= (target >> maxLength_);
  }

  void Counts(std::vector<uint8_t>& counts) const {
    counts.assign(order_.size(), 0);
    std::size_t packagesBought = target_ >> maxLength_;
    for (unsigned depth = 1; depth <= maxLength_; ++depth) {
      const std::size_t bought = Bit(depth) + 2 * packagesBought;
      const uint8_t* coins = &isCoin_[(depth - 1) * Stride()];
      const std::size_t coinsBought =
          static_cast<std::size_t>(std::count(coins, coins + bought, 1));
      for (std::size_t i = 0; i < coinsBought; ++i) ++counts[order_[i]];
      packagesBought = bought - coinsBought;
    }
  }

 private:
  std::size_t Bit(unsigned depth) const { return (target_ >> (maxLength_ - depth)) & 1; }
  // Room for one depth's items: a coin per symbol and fewer packages than that.
  std::size_t Stride() const { return 2 * order_.size(); }

  // One coin per symbol at this depth, merged by cost with the packages from the depth below;
  // coins go first among equal costs.
  void MergeWithCoins(const std::vector<uint64_t>& packages, unsigned depth,
                      std::vector<uint64_t>& items) {
    items.resize(sorted_.size() + packages.size());
    uint8_t* isCoin = &isCoin_[(depth - 1) * Stride()];
    std::size_t p = 0, at = 0;
    auto take = [&](uint64_t cost, bool coin) {
      isCoin[at] = coin;
      items[at++] = cost;
    };
    for (uint64_t coin : sorted_) {
      while (p < packages.size() && packages[p] < coin) take(packages[p++], false);
      take(coin, true);
    }
    while (p < packages.size()) take(packages[p++], false);
  }

  unsigned maxLength_ = 0;
  uint64_t target_ = 0;
  std::vector<uint64_t> packages_, items_;
  std::vector<int> order_;        // symbols by weight
  std::vector<uint64_t> sorted_;  // their weights in that order
  std::vector<uint8_t> isCoin_;   // per depth, per item of its merged list
};

}  // namespace

struct LengthLimitedCoder::Buffers {
  PackageMerge merge;
};

LengthLimitedCoder::LengthLimitedCoder() : buffers_(std::make_unique<Buffers>()) {}
LengthLimitedCoder::~LengthLimitedCoder() = default;

bool LengthLimitedCoder::Lengths(std::span<const uint64_t> weights, unsigned maxLength,
                                 unsigned reservedLength, std::vector<uint8_t>& lengths) {
  lengths.clear();
  const std::size_t n = weights.size();
  if (n == 0 || maxLength == 0 || maxLength > kLongestSupported || reservedLength > maxLength) {
    return false;
  }
  const uint64_t space = uint64_t{1} << maxLength;
  const uint64_t reserve = reservedLength == 0 ? 0 : space >> reservedLength;
  if (n > space - reserve) return false;
  if (n == 1) {
    lengths.push_back(1);
    return true;
  }
  PackageMerge& merge = buffers_->merge;
  merge.Reset(weights, maxLength);
  if (!merge.Buy((n - 1) * space + reserve)) return false;
  merge.Counts(lengths);
  return true;
}

std::vector<uint8_t> LengthLimitedCodeLengths(std::span<const uint64_t> weights, unsigned maxLength,
                                              unsigned reservedLength) {
  std::vector<uint8_t> lengths;
  LengthLimitedCoder().Lengths(weights, maxLength, reservedLength, lengths);
  return lengths;
}

std::vector<uint32_t> CanonicalCodes(std::span<const uint8_t> lengths) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    if (lengths[i] != 0) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return lengths[a] < lengths[b]; });
  std::vector<uint32_t> codes(lengths.size(), 0);
  uint32_t next = 0;
  unsigned length = order.empty() ? 0 : lengths[order[0]];
  for (std::size_t symbol : order) {
    next <<= lengths[symbol] - length;
    length = lengths[symbol];
    codes[symbol] = next++;
  }
  return codes;
}

}  // namespace tesselor::compressors
