// Package-merge as the coin collector's problem: symbol i owns one coin of face value 2^-d for
// each depth d = 1..maxLength, each costing weight[i]. A set of coins worth exactly
// n - 1 + 2^-reserved gives every symbol a length equal to its number of coins, with the Kraft
// sum at most 1 - 2^-reserved; the cheapest such set is the optimal code. Coins are bought from
// the smallest value up: where the target has a bit of that value the cheapest item is taken,
// the rest are paired into items of the next value.
#include "compressors/prefix_code.h"

#include <algorithm>
#include <cstddef>

namespace tesselor::compressors {
namespace {

constexpr unsigned kLongestSupported = 16;

struct Node {
  int symbol;  // a coin of this symbol, or -1 for a package
  int left, right;
};

struct Item {
  uint64_t cost;
  int node;
};

class PackageMerge {
 public:
  explicit PackageMerge(std::span<const uint64_t> weights) : weights_(weights) {
    for (std::size_t i = 0; i < weights.size(); ++i) {
      order_.push_back(static_cast<int>(i));
    }
    // Among equal weights the later symbol is bought first, so earlier symbols get the
    // shorter codes.
    std::sort(order_.begin(), order_.end(), [&](int a, int b) {
      return weights_[a] != weights_[b] ? weights_[a] < weights_[b] : a > b;
    });
  }

  // Buys coins worth `target` units of 2^-maxLength; false when they do not suffice.
  bool Buy(uint64_t target, unsigned maxLength) {
    std::vector<Item> packages;
    for (unsigned depth = maxLength; depth >= 1; --depth) {
      std::vector<Item> items = MergeWithCoins(packages);
      std::size_t first = 0;
      if ((target >> (maxLength - depth)) & 1) {
        if (items.empty()) return false;
        chosen_.push_back(items[0].node);
        first = 1;
      }
      packages.clear();
      for (std::size_t i = first; i + 1 < items.size(); i += 2) {
        nodes_.push_back(Node{-1, items[i].node, items[i + 1].node});
        packages.push_back(
            Item{items[i].cost + items[i + 1].cost, static_cast<int>(nodes_.size() - 1)});
      }
    }
    const uint64_t wholes = target >> maxLength;
    if (packages.size() < wholes) return false;
    for (uint64_t i = 0; i < wholes; ++i) chosen_.push_back(packages[i].node);
    return true;
  }

  std::vector<uint8_t> Counts() const {
    std::vector<uint8_t> counts(weights_.size(), 0);
    std::vector<int> stack(chosen_.begin(), chosen_.end());
    while (!stack.empty()) {
      const Node& node = nodes_[stack.back()];
      stack.pop_back();
      if (node.symbol >= 0) {
        ++counts[node.symbol];
      } else {
        stack.push_back(node.left);
        stack.push_back(node.right);
      }
    }
    return counts;
  }

 private:
  // One coin per symbol at this depth, merged by cost with the packages from the depth below;
  // coins go first among equal costs.
  std::vector<Item> MergeWithCoins(const std::vector<Item>& packages) {
    std::vector<Item> items;
    items.reserve(order_.size() + packages.size());
    std::size_t p = 0;
    for (int symbol : order_) {
      while (p < packages.size() && packages[p].cost < weights_[symbol])
        items.push_back(packages[p++]);
      nodes_.push_back(Node{symbol, -1, -1});
      items.push_back(Item{weights_[symbol], static_cast<int>(nodes_.size() - 1)});
    }
    while (p < packages.size()) items.push_back(packages[p++]);
    return items;
  }

  std::span<const uint64_t> weights_;
  std::vector<int> order_;  // symbols by weight
  std::vector<Node> nodes_;
  std::vector<int> chosen_;
};

}  // namespace

std::vector<uint8_t> LengthLimitedCodeLengths(std::span<const uint64_t> weights, unsigned maxLength,
                                              unsigned reservedLength) {
  const std::size_t n = weights.size();
  if (n == 0 || maxLength == 0 || maxLength > kLongestSupported || reservedLength > maxLength) {
    return {};
  }
  const uint64_t space = uint64_t{1} << maxLength;
  const uint64_t reserve = reservedLength == 0 ? 0 : space >> reservedLength;
  if (n > space - reserve) return {};
  if (n == 1) return {1};
  PackageMerge merge(weights);
  if (!merge.Buy((n - 1) * space + reserve, maxLength)) return {};
  return merge.Counts();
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
