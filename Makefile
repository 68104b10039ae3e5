# QUERVAL: build, run and check on a Debian machine.
#
#   make run    set up, build (Release, into build/) and start the program in share-run/
#   make check  set up, build with sanitizers (build-check/), in Release (build/) and with clang,
#               sanitizers and fuzzing instrumentation (build-clang/); run every test in each
#               (the corpus tests in build/ only), and in build-clang/ each fuzz target for a
#               few seconds; run the corpus tests under ThreadSanitizer (make tsan); build and
#               check the Debian package without its tests (make deb, nocheck); follow the
#               README's "Building by hand" in a clone
#   make tsan   set up, build the program and the corpus tests with ThreadSanitizer
#               (build-tsan/) and run them
#   make fuzz   set up, build the fuzz targets (build-clang/) and run each for FUZZ_SECONDS seconds
#               (default 60), all at once; any finding fails
#   make bench  set up, build the benchmarks (build-bench/) and run them
#   make install  build the program (Release, no tests) and install into
#               $(DESTDIR)$(PREFIX): the program, its manual page, its files, its
#               documents and its bash completion (default PREFIX=/usr/local)
#   make uninstall  remove what the last install wrote (same DESTDIR)
#   make deb    build the Debian package from a copy of the tree (build-deb/), with the
#               tests that need no tool beyond the build (not with DEB_BUILD_OPTIONS=nocheck),
#               lint it, and check it installed into a throw-away root
#   make clean  remove the build folders (share-run/ and its files stay)

SHELL := /bin/bash
.SHELLFLAGS := -eu -o pipefail -c

JOBS := $(shell nproc)
# Building and running: a compiler, CMake, ncurses for the screen, cairo
# (found with pkg-config) for the PNG and PDF pictures and the font they
# name; libunistring for Unicode text; cpp-httplib and nlohmann-json for the
# classroom server (--servir).
BUILD_PACKAGES := g++ cmake make pkgconf libncurses-dev libcairo2-dev libunistring-dev fonts-dejavu-core
BUILD_PACKAGES += libcpp-httplib-dev nlohmann-json3-dev
# Testing, on top of building: GoogleTest and Google Benchmark; clang and its
# runtime build the fuzz targets; tmux drives the end-to-end tests;
# python3-nltk reads the bracket notation back; groff-base and man-db lint
# and show the manual pages; bash-completion loads the completion.
CHECK_PACKAGES := $(BUILD_PACKAGES) libgtest-dev libbenchmark-dev clang libclang-rt-14-dev tmux python3-nltk
CHECK_PACKAGES += groff-base man-db bash-completion
# The tests of the tree pictures read them with xmllint, draw them with
# rsvg-convert and compile them with pdflatex and forest (about 100 MB to
# download on a fresh machine); poppler-utils reads the PDFs back.
CHECK_PACKAGES += libxml2-utils librsvg2-bin poppler-utils texlive-latex-base texlive-pictures texlive-latex-extra
# The Debian package is built with debhelper and checked with lintian.
CHECK_PACKAGES += debhelper dpkg-dev fakeroot lintian
# The writers of file formats are also tested under a Spanish locale, made
# from the locales package's sources where the machine lacks it.
CHECK_PACKAGES += locales
SPANISH_LOCALE := es_ES.UTF-8
# clang-format lays the code out as .clang-format says.
CHECK_PACKAGES += clang-format
# The classroom page is tested in Chromium, driven by Playwright from npm.
# Where Node.js came with its own npm (not Debian's package), that one is
# used: Debian's npm would conflict with it.
CHECK_PACKAGES += chromium
NPM_PACKAGE := $(if $(shell command -v npm),,npm)

BUILD := build
CHECK_BUILD := build-check
BENCH_BUILD := build-bench
CLANG_BUILD := build-clang
TSAN_BUILD := build-tsan
DEB_BUILD := build-deb
RUN_FOLDER := share-run
PREFIX := /usr/local
DESTDIR :=
FUZZ_SECONDS ?= 60

.PHONY: run check fuzz bench install uninstall deb clean setup-build setup-check setup-bench release sanitized \
  clang-configure clang tsan

# $(call install-missing,PACKAGES): installs those of PACKAGES that are
# missing when run as root; otherwise says how, and stops.
define install-missing
@missing=""; \
	for package in $(1); do \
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
endef

setup-build:
	$(call install-missing,$(BUILD_PACKAGES))

setup-bench:
	$(call install-missing,$(BUILD_PACKAGES) libbenchmark-dev time)

setup-check:
	$(call install-missing,$(CHECK_PACKAGES) $(NPM_PACKAGE))
	@if ! locale -a 2>/dev/null | grep -qix 'es_ES\.utf-\?8'; then \
	  if [ "$$(id -u)" -eq 0 ]; then \
	    echo "Making the locale $(SPANISH_LOCALE)"; \
	    localedef -i es_ES -f UTF-8 $(SPANISH_LOCALE); \
	  else \
	    echo "The locale $(SPANISH_LOCALE) is missing. Make it with:"; \
	    echo "  sudo localedef -i es_ES -f UTF-8 $(SPANISH_LOCALE)"; \
	    exit 1; \
	  fi; \
	fi

release: setup-check
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DQUERVAL_TESTS=ON
	cmake --build $(BUILD) -j$(JOBS)

sanitized: setup-check
	cmake -S . -B $(CHECK_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUERVAL_SANITIZE=ON
	cmake --build $(CHECK_BUILD) -j$(JOBS)

clang-configure: setup-check
	cmake -S . -B $(CLANG_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUERVAL_SANITIZE=ON -DQUERVAL_FUZZ=ON

clang: clang-configure
	cmake --build $(CLANG_BUILD) -j$(JOBS)

# The program's files come from share/; a file already in share-run/ is the
# user's and is never replaced.
run: setup-build
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DQUERVAL_TESTS=OFF
	cmake --build $(BUILD) -j$(JOBS) --target querval
	@mkdir -p $(RUN_FOLDER)
	@cd share && find . -type f ! -name .gitkeep | while read -r file; do \
	  if [ ! -e "../$(RUN_FOLDER)/$$file" ]; then \
	    mkdir -p "../$(RUN_FOLDER)/$$(dirname "$$file")"; \
	    cp -p "$$file" "../$(RUN_FOLDER)/$$file"; \
	  fi; \
	done
	cd $(RUN_FOLDER) && ../$(BUILD)/querval

# ThreadSanitizer on the corpus runs of --jobs, where the program's threads
# are: only the program and the corpus tests are built.
tsan: setup-check
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUERVAL_TSAN=ON
	cmake --build $(TSAN_BUILD) -j$(JOBS) --target corpus_jobs_test
	cd $(TSAN_BUILD) && ctest -L corpus --output-on-failure --timeout 1200 -j$(JOBS)

# The corpus tests (label corpus) run in the Release build and under
# ThreadSanitizer; the other two builds leave them out, as their sanitizers
# make them take minutes.
check: sanitized release clang tsan deb
	cd $(CHECK_BUILD) && ctest -LE corpus --output-on-failure --timeout 300 -j$(JOBS)
	cd $(BUILD) && ctest --output-on-failure --timeout 300 -j$(JOBS)
	cd $(CLANG_BUILD) && env -u FUZZ_SECONDS ctest -LE corpus --output-on-failure --timeout 300 -j$(JOBS)
	.ci/readme-steps
# The package build runs no test of its own here: every test has run in
# the builds before it.
check: DEB_BUILD_OPTIONS += nocheck

fuzz: clang-configure
	cmake --build $(CLANG_BUILD) -j$(JOBS) --target fuzzers
	cd $(CLANG_BUILD) && FUZZ_SECONDS=$(FUZZ_SECONDS) ctest -L fuzz --output-on-failure \
	  --timeout $$(( $(FUZZ_SECONDS) + 120 )) -j$(JOBS)

bench: setup-bench
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DQUERVAL_TESTS=OFF -DQUERVAL_BENCHMARKS=ON
	cmake --build $(BENCH_BUILD) -j$(JOBS)
	ctest --test-dir $(BENCH_BUILD)/bench -L benchmark --verbose

install: setup-build
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DQUERVAL_TESTS=OFF
	cmake --build $(BUILD) -j$(JOBS) --target querval
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	DESTDIR="$(DESTDIR)" cmake --build $(BUILD) --target uninstall

# The package is built in a copy of the tree (the files git knows and the new
# ones it does not ignore), so that the build folders here are left alone and
# the package files land in $(DEB_BUILD)/, not beside the tree.
deb: setup-check
	rm -rf $(DEB_BUILD)
	mkdir -p $(DEB_BUILD)/querval
	git ls-files -z --cached --others --exclude-standard | \
	  xargs -0 -I{} find {} -maxdepth 0 -type f -print0 | \
	  tar --null -T - -cf - | tar -xf - -C $(DEB_BUILD)/querval
	cd $(DEB_BUILD)/querval && DEB_BUILD_OPTIONS="$(strip $(DEB_BUILD_OPTIONS))" \
	  dpkg-buildpackage -us -uc -b -j$(JOBS) $(if $(filter nocheck,$(DEB_BUILD_OPTIONS)),-Pnocheck)
	lintian --fail-on error,warning --info $(DEB_BUILD)/querval_*.changes
	tests/package/check_package.sh $(DEB_BUILD)/querval_*.deb

clean:
	rm -rf $(BUILD) $(CHECK_BUILD) $(BENCH_BUILD) $(CLANG_BUILD) $(TSAN_BUILD) $(DEB_BUILD)
