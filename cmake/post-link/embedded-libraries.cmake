# Runs after each link: from the linker's dependency file, the static libraries and start
# files from outside the build that a static executable embeds, each with the Debian package
# that holds it and its source. It writes:
#   COPYRIGHT: the project's copyright file, with a stanza for what the executable embeds;
#   SUBSTVARS: misc:Built-Using (the C library's source, whose LGPL asks that it stay
#              available) and misc:Static-Built-Using (every static library's source), as
#              debhelper's substitution variables, which CPack's route reads too;
#   LICENSE:   the licence of the whole, as an SPDX expression, for the RPM.
# For a dynamic executable, COPYRIGHT is the project's own and both variables are empty.
# usage: cmake -D FORM=static|dynamic -D INPUTS=<dependency file> -D LISTS_INPUTS=ON|OFF
#              -D BINARY_DIR=<build> -D SOURCE_COPYRIGHT=<file> -D COPYRIGHT=<file>
#              -D SUBSTVARS=<file> -D LICENSE=<file> -P embedded-libraries.cmake

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../configure/debian-packages.cmake)

file(READ "${SOURCE_COPYRIGHT}" copyright)
set(built_using "")
set(static_built_using "")
set(spdx MIT)
if(FORM STREQUAL "static" AND LISTS_INPUTS AND NOT EXISTS "${INPUTS}")
    # Its packages would declare nothing they embed; none is made from what was written before.
    file(REMOVE "${COPYRIGHT}" "${SUBSTVARS}" "${LICENSE}")
    message(FATAL_ERROR "final-value: the linker was asked to list what it linked into "
        "${INPUTS} (-Wl,--dependency-file), and did not: the packages could not declare what "
        "the static executable embeds. A later --dependency-file on the link line overrides "
        "the build's own; see the link command, for example with cmake --build --verbose.")
elseif(FORM STREQUAL "static" AND NOT EXISTS "${INPUTS}")
    # A linker that cannot list its inputs: say what is certain.
    string(APPEND copyright "
Files: usr/bin/final-value
Comment: The static executable also embeds the C library and the C++ runtime libraries
 that its toolchain linked in, under their own licences; this build could not list them.
")
elseif(FORM STREQUAL "static")
    # "target: input input \" lines; a path with a space is written with "\ ".
    file(READ "${INPUTS}" text)
    string(REPLACE "\\ " "<space>" text "${text}")
    string(REGEX REPLACE "[ \t\r\n\\]+" ";" words "${text}")
    # The static libraries and start files from outside the build, each once: the file
    # lists every input twice, and each lookup reads dpkg's whole database.
    set(inputs "")
    foreach(word IN LISTS words)
        string(REPLACE "<space>" " " path "${word}")
        string(REGEX REPLACE ":$" "" path "${path}")
        cmake_path(GET path FILENAME name)
        cmake_path(IS_PREFIX BINARY_DIR "${path}" NORMALIZE ours)
        if(name MATCHES "\\.(a|o)$" AND IS_ABSOLUTE "${path}" AND NOT ours)
            list(APPEND inputs "${path}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES inputs)
    final_value_debian_packages(package ${inputs})
    set(components "")
    set(i -1)
    foreach(path IN LISTS inputs)
        math(EXPR i "${i} + 1")
        cmake_path(GET path FILENAME name)
        # Which project each library comes from, and its licence, by the library's name.
        if(name MATCHES "^(libc|libm|libmvec|libm-.*|libc_nonshared|libpthread|libdl|librt)\\.a$|^(rcrt1|crt1|Scrt1|crti|crtn)\\.o$")
            set(component glibc)
        elseif(name MATCHES "^(libstdc\\+\\+|libsupc\\+\\+|libgcc|libgcc_eh|libatomic)\\.a$|^crt(begin|end).*\\.o$")
            set(component gcc)
        elseif(name MATCHES "^(libc\\+\\+|libc\\+\\+abi|libunwind)\\.a$")
            set(component llvm)
        else()
            set(component other)
        endif()
        if(package_${i}_PACKAGE)
            set(source "${package_${i}_SOURCE} (= ${package_${i}_SOURCE_VERSION})")
        else()
            set(source "")
        endif()
        list(APPEND ${component}_files "${name}")
        list(APPEND ${component}_sources "${source}")
        list(APPEND components ${component})
        if(source)
            list(APPEND static_built_using "${source}")
            if(name STREQUAL "libc.a")
                set(built_using "${source}")
            endif()
        endif()
    endforeach()
    list(REMOVE_DUPLICATES components)
    list(SORT static_built_using)
    list(REMOVE_DUPLICATES static_built_using)
    list(JOIN static_built_using ", " static_built_using)

    set(glibc_spdx LGPL-2.1-or-later)
    set(gcc_spdx "GPL-3.0-or-later WITH GCC-exception-3.1")
    set(llvm_spdx "Apache-2.0 WITH LLVM-exception")
    set(other_spdx NOASSERTION)
    set(glibc_title "the GNU C Library")
    set(glibc_copyright "Free Software Foundation, Inc. and others")
    set(glibc_license "LGPL-2.1+")
    set(glibc_upstream "https://www.gnu.org/software/libc/")
    set(gcc_title "GCC's runtime libraries (libstdc++, libgcc)")
    set(gcc_copyright "Free Software Foundation, Inc.")
    set(gcc_license "GPL-3+ with GCC-exception-3.1 exception")
    set(gcc_upstream "https://gcc.gnu.org/")
    set(llvm_title "LLVM's C++ runtime libraries (libc++, libc++abi, libunwind)")
    set(llvm_copyright "the LLVM project's contributors")
    set(llvm_license "Apache-2.0 with LLVM-exception exception")
    set(llvm_upstream "https://llvm.org/")
    set(other_title "other static libraries")
    set(other_copyright "their authors")
    set(other_license "other")
    set(other_upstream "the copyright file of each library's package")
    # One stanza for the executable: the project's own code, and each component in it.
    string(REGEX MATCH "\nCopyright: ([^\n]*)" ignored "${copyright}")
    set(holders "${CMAKE_MATCH_1}")
    set(licenses Expat)
    set(comment "Besides final-value's own code (Expat), the static executable embeds:")
    foreach(component IN LISTS components)
        list(REMOVE_DUPLICATES ${component}_files)
        list(JOIN ${component}_files ", " files)
        set(sources "${${component}_sources}")
        list(REMOVE_DUPLICATES sources)
        list(REMOVE_ITEM sources "")
        if(sources)
            list(JOIN sources ", " sources)
            set(where "the Debian source package ${sources} (apt-get source, or https://snapshot.debian.org/); upstream, ${${component}_upstream}")
        else()
            set(where "${${component}_upstream}; its version is not known here, as dpkg does not know these files")
        endif()
        string(APPEND holders "\n ${${component}_copyright}")
        list(APPEND licenses "${${component}_license}")
        string(APPEND spdx " AND ${${component}_spdx}")
        string(APPEND comment "\n .\n parts of ${${component}_title}, from ${files}, under ${${component}_license}. Its source: ${where}.")
    endforeach()
    list(JOIN licenses " and " licenses)
    string(APPEND copyright "
Files: usr/bin/final-value
Copyright: ${holders}
License: ${licenses}
Comment: ${comment}
")
    # The licence of each component, where Debian keeps its text; the RPM and the tarball
    # carry this file too.
    foreach(component IN ITEMS glibc gcc llvm)
        if(component IN_LIST components)
            file(READ "${CMAKE_CURRENT_LIST_DIR}/licenses/${component}.txt" text)
            string(APPEND copyright "\n${text}")
        endif()
    endforeach()
endif()

file(WRITE "${COPYRIGHT}" "${copyright}")
# Empty for a dynamic executable, so that a control file can name them for either form.
file(WRITE "${SUBSTVARS}"
    "misc:Built-Using=${built_using}\nmisc:Static-Built-Using=${static_built_using}\n")
file(WRITE "${LICENSE}" "${spdx}")
