# Tesselor: everything a fresh Debian 12 machine needs, in two commands.
#   make run [ROM=path]   build and start the editor
#   make test             build and run every test, normally and under the sanitizers
#   make bench            build and run the benchmarks

BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
JOBS       ?= $(shell nproc)
ROM        ?=

# Debian packages: the tool chain, Qt 6, the test libraries, and the independent peers the
# tests compare against (xorriso, mscompress, imagemagick) with a virtual X server.
PACKAGES := cmake ninja-build g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            qt6-base-dev libgl-dev libx11-dev xvfb xauth x11-utils xdotool xorriso mscompress imagemagick

CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps build build-asan test test-normal test-asan run bench clean format

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" = 0 ]; then \
	    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	  elif command -v sudo >/dev/null 2>&1; then \
	    sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	  else \
	    echo "Please run: apt-get install -y$$missing"; exit 1; \
	  fi; \
	fi

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) -DTESSELOR_SANITIZE=ON

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-normal: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

test: test-normal test-asan

# Without ROM=path the demonstration ROM opens. Without a display (no X, no Wayland) the editor
# runs for a few seconds on a virtual X server and a screenshot of it is saved.
SCREENSHOT := $(BUILD)/tesselor-screenshot.png

run: build
	@rom="$(ROM)"; [ -n "$$rom" ] || rom=$(BUILD)/data/demo.bin; \
	if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD)/src/app/tesselor "$$rom"; \
	else \
	  xvfb-run -a -s "-screen 0 1024x768x24" sh -c \
	    '"$$0" "$$1" & p=$$!; sleep 5; import -window root "$$2"; kill $$p; wait $$p; test -s "$$2"' \
	    $(BUILD)/src/app/tesselor "$$rom" $(SCREENSHOT) && \
	  echo "No display here: the editor ran on a virtual display; its first seconds: $(SCREENSHOT)"; \
	fi

bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSELOR_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target tesselor_bench
	$(BENCH_BUILD)/bench/tesselor_bench

format:
	find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD)
