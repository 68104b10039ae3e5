# QUERVAL: build, run and check on a Debian machine.
#
#   make run    set up, build (Release, into build/) and start the program in share-run/
#   make check  set up, build with sanitizers (build-check/), in Release (build/) and with clang,
#               sanitizers and fuzzing instrumentation (build-clang/); run every test in each, and
#               in build-clang/ each fuzz target for a few seconds; build and check the Debian
#               package (make deb); follow the README's "Building by hand" in a clone
#   make fuzz   set up, build the fuzz targets (build-clang/) and run each for FUZZ_SECONDS seconds
#               (default 60), all at once; any finding fails
#   make bench  set up, build the benchmarks (build-bench/) and run them
#   make install  build the program (Release, no tests) and install into
#               $(DESTDIR)$(PREFIX): the program, its manual page, its files, its
#               documents and its bash completion (default PREFIX=/usr/local)
#   make uninstall  remove what the last install wrote (same DESTDIR)
#   make deb    build the Debian package from a copy of the tree (build-deb/),
#               lint it, and check it installed into a throw-away root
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
# The Debian package is built with debhelper and checked with lintian; the bash
# completion is tested with bash-completion loaded.
PACKAGES += debhelper dpkg-dev fakeroot lintian pkgconf bash-completion man-db
# cairo draws the PNG and PDF pictures (found with pkg-config, above);
# poppler-utils reads the PDFs back in a test.
PACKAGES += libcairo2-dev poppler-utils
# libunistring normalises, case-maps and classifies the text read.
PACKAGES += libunistring-dev
# The writers of file formats are also tested under a Spanish locale, made
# from the locales package's sources where the machine lacks it.
PACKAGES += locales
SPANISH_LOCALE := es_ES.UTF-8
# clang-format lays the code out as .clang-format says.
PACKAGES += clang-format

BUILD := build
CHECK_BUILD := build-check
BENCH_BUILD := build-bench
CLANG_BUILD := build-clang
DEB_BUILD := build-deb
RUN_FOLDER := share-run
PREFIX := /usr/local
DESTDIR :=
FUZZ_SECONDS ?= 60

.PHONY: run check fuzz bench install uninstall deb clean setup release sanitized clang-configure clang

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
	fi; \
	if ! locale -a 2>/dev/null | grep -qix 'es_ES\.utf-\?8'; then \
	  if [ "$$(id -u)" -eq 0 ]; then \
	    echo "Making the locale $(SPANISH_LOCALE)"; \
	    localedef -i es_ES -f UTF-8 $(SPANISH_LOCALE); \
	  else \
	    echo "The locale $(SPANISH_LOCALE) is missing. Make it with:"; \
	    echo "  sudo localedef -i es_ES -f UTF-8 $(SPANISH_LOCALE)"; \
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

check: sanitized release clang deb
	cd $(CHECK_BUILD) && ctest --output-on-failure --timeout 300 -j$(JOBS)
	cd $(BUILD) && ctest --output-on-failure --timeout 300 -j$(JOBS)
	cd $(CLANG_BUILD) && env -u FUZZ_SECONDS ctest --output-on-failure --timeout 300 -j$(JOBS)
	.ci/readme-steps

fuzz: clang-configure
	cmake --build $(CLANG_BUILD) -j$(JOBS) --target fuzzers
	cd $(CLANG_BUILD) && FUZZ_SECONDS=$(FUZZ_SECONDS) ctest -L fuzz --output-on-failure \
	  --timeout $$(( $(FUZZ_SECONDS) + 120 )) -j$(JOBS)

bench: setup
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DQUERVAL_TESTS=OFF -DQUERVAL_BENCHMARKS=ON
	cmake --build $(BENCH_BUILD) -j$(JOBS)
	ctest --test-dir $(BENCH_BUILD)/bench -L benchmark --verbose

install: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j$(JOBS) --target querval
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	DESTDIR="$(DESTDIR)" cmake --build $(BUILD) --target uninstall

# The package is built in a copy of the tree (the files git knows and the new
# ones it does not ignore), so that the build folders here are left alone and
# the package files land in $(DEB_BUILD)/, not beside the tree.
deb: setup
	rm -rf $(DEB_BUILD)
	mkdir -p $(DEB_BUILD)/querval
	git ls-files -z --cached --others --exclude-standard | \
	  xargs -0 -I{} find {} -maxdepth 0 -type f -print0 | \
	  tar --null -T - -cf - | tar -xf - -C $(DEB_BUILD)/querval
	cd $(DEB_BUILD)/querval && dpkg-buildpackage -us -uc -b -j$(JOBS)
	lintian --fail-on error,warning --info $(DEB_BUILD)/querval_*.changes
	tests/package/check_package.sh $(DEB_BUILD)/querval_*.deb

clean:
	rm -rf $(BUILD) $(CHECK_BUILD) $(BENCH_BUILD) $(CLANG_BUILD) $(DEB_BUILD)
