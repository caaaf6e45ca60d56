# Tesselor: everything a fresh Debian 12 machine needs, in two commands.
#   make run [ROM=path]   build the program (not the tests) and start the editor
#   make test             build everything and run every test, normally and under the sanitizers
#   make bench            build and run the benchmarks
#   make fuzz             fuzz every reader in turn, FUZZ_SECONDS (default 300) each
#   make install [PREFIX=/usr/local]   install the program, its data and its menu entry
#   make package          build a Debian package (.deb) in the build folder

BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
JOBS       ?= $(shell nproc)
ROM        ?=
PREFIX     ?= /usr/local

# Debian packages: the tool chain, Qt 6 (with its SVG plugins, for the window icon), zlib, the
# test libraries, and the independent peers the tests compare against (xorriso, mscompress,
# imagemagick) with a virtual X server, and clang with its sanitizer and libFuzzer runtimes for the
# fuzz targets; desktop-file-utils checks the menu entry and dpkg-dev gives the .deb its
# dependencies; lua5.4 runs the disassembly projects' build.lua in the project tests.
PACKAGES := cmake ninja-build g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            qt6-base-dev libqt6svg6 libgl-dev libx11-dev xvfb xauth x11-utils xdotool xorriso \
            mscompress imagemagick clang libclang-rt-14-dev desktop-file-utils dpkg-dev zlib1g-dev \
            lua5.4

CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps build build-program build-asan build-fuzz test test-normal test-asan test-fuzz \
        fuzz run bench clean format install package

all: build

# Installs what is missing: as root, or through sudo when it needs no password or has a terminal
# to ask in; else says what to install as root and to run the same make again.
deps:
	@sh tools/install_deps.sh "$(strip make $(MAKECMDGOALS))" $(PACKAGES)

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DTESSELOR_WERROR=ON

# Warnings are errors in the plain and fuzz builds. Not under GCC's sanitizers: their
# instrumentation makes GCC warn about code paths that cannot occur (array bounds, string sizes).
$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) -DTESSELOR_SANITIZE=ON

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The program and its data, without the test suites.
build-program: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target program

build-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-normal: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The fuzz targets (tests/fuzz), built by clang without Qt or the suites. The seeds are written
# at build time; test-fuzz runs every target once over its seeds and regression inputs.
FUZZ_FLAGS := -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTESSELOR_FUZZ=ON \
              -DTESSELOR_WITH_QT=OFF -DTESSELOR_TESTS=OFF -DTESSELOR_WERROR=ON
FUZZ_TARGETS := fuzz_kosinski fuzz_enigma fuzz_nemesis fuzz_szdd fuzz_round_trip fuzz_rom_file \
                fuzz_save_state fuzz_pcx fuzz_object_list fuzz_disc_member fuzz_cd_files \
                fuzz_save_journal \
                fuzz_rom_sonic1 fuzz_rom_sonic2_prototype fuzz_rom_sonic2 fuzz_rom_sonic3k
FUZZ_DIR := $(FUZZ_BUILD)/tests/fuzz

$(FUZZ_BUILD)/build.ninja: | deps
	cmake -S . -B $(FUZZ_BUILD) $(CMAKE_FLAGS) $(FUZZ_FLAGS)

build-fuzz: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

test-fuzz: build-fuzz
	cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(JOBS)

test: test-normal test-asan test-fuzz

# One target at a time. Each grows its own corpus under the build folder from its seeds and
# regression inputs (the ROM targets take whole cartridge images); a finding is written to $(FUZZ_DIR)/findings/<target>/ and ends the run.
fuzz: build-fuzz
	@for t in $(FUZZ_TARGETS); do \
	  echo "== $$t: $(FUZZ_SECONDS) s"; \
	  mkdir -p $(FUZZ_DIR)/corpus/$$t $(FUZZ_DIR)/findings/$$t; \
	  regressions=tests/fuzz/regressions/$$t; [ -d $$regressions ] || regressions=; \
	  case $$t in fuzz_rom_sonic*) size=-max_len=4194304;; fuzz_object_list) size=-max_len=65536;; \
	    *) size=;; esac; \
	  $(FUZZ_DIR)/$$t -max_total_time=$(FUZZ_SECONDS) $$size -rss_limit_mb=4096 \
	    -artifact_prefix=$(FUZZ_DIR)/findings/$$t/ -print_final_stats=1 \
	    $(FUZZ_DIR)/corpus/$$t $(FUZZ_DIR)/seeds/$$t $$regressions || exit 1; \
	done

# Without ROM=path the demonstration ROM opens. Without a display (no X, no Wayland) the editor
# runs for a few seconds on a virtual X server and a screenshot of it is saved.
SCREENSHOT := $(BUILD)/tesselor-screenshot.png

run: build-program
	@rom="$(ROM)"; [ -n "$$rom" ] || rom=$(BUILD)/data/demo.bin; \
	if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD)/src/app/tesselor "$$rom"; \
	else \
	  xvfb-run -a -s "-screen 0 1024x768x24" sh -c \
	    '"$$0" "$$1" & p=$$!; sleep 5; import -window root "$$2"; kill $$p; wait $$p; test -s "$$2"' \
	    $(BUILD)/src/app/tesselor "$$rom" $(SCREENSHOT) && \
	  echo "No display here: the editor ran on a virtual display; its first seconds: $(SCREENSHOT)"; \
	fi

# DESTDIR=... stages the files under another root, as packagers do.
install: build-program
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build-program
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/tesselor_*.deb

bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSELOR_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target tesselor_bench
	$(BENCH_BUILD)/bench/tesselor_bench

format:
	find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
