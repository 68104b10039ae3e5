# QUERVAL: build, run and check on a Debian machine.
#
#   make run    set up, build (Release, into build/) and start the program in share-run/
#   make check  set up, build with sanitizers (build-check/), in Release (build/) and with clang,
#               sanitizers and fuzzing instrumentation (build-clang/); run every test in each, and
#               in build-clang/ each fuzz target for a few seconds
#   make fuzz   set up, build the fuzz targets (build-clang/) and run each for FUZZ_SECONDS seconds
#               (default 60), all at once; any finding fails
#   make bench  set up, build the benchmarks (build-bench/) and run them
#   make install  build (Release) and install into $(DESTDIR)$(PREFIX): the program,
#               its manual page and its files (default PREFIX=/usr/local)
#   make clean  remove the build folders (share-run/ and its files stay)

SHELL := /bin/bash
.SHELLFLAGS := -eu -o pipefail -c

JOBS := $(shell nproc)
# clang and its runtime build the fuzz targets; python3-nltk reads the bracket
# notation back in a test; groff-base lints the manual page.
PACKAGES := g++ clang libclang-rt-14-dev cmake make libncurses-dev libgtest-dev libbenchmark-dev tmux python3-nltk groff-base
# The tests of the tree pictures read them with xmllint, draw them with
# rsvg-convert in the font they name and compile them with pdflatex and forest
# (about 100 MB to download on a fresh machine).
PACKAGES += libxml2-utils librsvg2-bin fonts-dejavu-core texlive-latex-base texlive-pictures texlive-latex-extra
# clang-format lays the code out as .clang-format says.
PACKAGES += clang-format

BUILD := build
CHECK_BUILD := build-check
BENCH_BUILD := build-bench
CLANG_BUILD := build-clang
RUN_FOLDER := share-run
PREFIX := /usr/local
DESTDIR :=
FUZZ_SECONDS ?= 60

.PHONY: run check fuzz bench install clean setup release sanitized clang-configure clang

# Installs the missing packages when run as root; otherwise says how.
setup:
	@missing=""; \
	for package in $(PACKAGES); do \
	  status="$$(dpkg -s "$$package" 2>/dev/null || true)"; \
	  [[ "$$status" == *"Status: install ok installed"* ]] || missing="$$missing $$package"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" -eq 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update; \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	  else \
	    echo "Some packages are missing. Install them with:"; \
	    echo "  sudo apt-get update && sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

release: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j$(JOBS)

sanitized: setup
	cmake -S . -B $(CHECK_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUERVAL_SANITIZE=ON
	cmake --build $(CHECK_BUILD) -j$(JOBS)

clang-configure: setup
	cmake -S . -B $(CLANG_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUERVAL_SANITIZE=ON -DQUERVAL_FUZZ=ON

clang: clang-configure
	cmake --build $(CLANG_BUILD) -j$(JOBS)

# The program's files come from share/; a file already in share-run/ is the
# user's and is never replaced.
run: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j$(JOBS) --target querval
	@mkdir -p $(RUN_FOLDER)
	@cd share && find . -type f ! -name .gitkeep | while read -r file; do \
	  if [ ! -e "../$(RUN_FOLDER)/$$file" ]; then \
	    mkdir -p "../$(RUN_FOLDER)/$$(dirname "$$file")"; \
	    cp -p "$$file" "../$(RUN_FOLDER)/$$file"; \
	  fi; \
	done
	cd $(RUN_FOLDER) && ../$(BUILD)/querval

check: sanitized release clang
	cd $(CHECK_BUILD) && ctest --output-on-failure --timeout 300 -j$(JOBS)
	cd $(BUILD) && ctest --output-on-failure --timeout 300 -j$(JOBS)
	cd $(CLANG_BUILD) && env -u FUZZ_SECONDS ctest --output-on-failure --timeout 300 -j$(JOBS)

fuzz: clang-configure
	cmake --build $(CLANG_BUILD) -j$(JOBS) --target fuzzers
	cd $(CLANG_BUILD) && FUZZ_SECONDS=$(FUZZ_SECONDS) ctest -L fuzz --output-on-failure \
	  --timeout $$(( $(FUZZ_SECONDS) + 120 )) -j$(JOBS)

bench: setup
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DQUERVAL_TESTS=OFF -DQUERVAL_BENCHMARKS=ON
	cmake --build $(BENCH_BUILD) -j$(JOBS)
	ctest --test-dir $(BENCH_BUILD)/bench -L benchmark --verbose

install: release
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

clean:
	rm -rf $(BUILD) $(CHECK_BUILD) $(BENCH_BUILD) $(CLANG_BUILD)
